#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputControlScheme.h"

namespace eng {

class InputBindingOverrides;

// An input action asset read from its JSON form: maps of actions with
// their bindings, and control schemes. Each instance has its own enabled
// state, so several readers of one file enable and disable independently.
//
// Reading is strict about structure (a member of the wrong type, an action
// without a name or of an unknown type, nesting deeper than kMaxDepth) and
// fails with an error naming the file and the fault; it is lenient about
// content: unknown members are ignored, an action without a type is a
// Value action (with a warning), and a binding to an unknown action or
// control, a stray composite part, or a processor or interaction this
// engine does not apply (warned about once per run) is skipped.
class InputActionAsset {
public:
    static constexpr int kMaxDepth = 32;
    // An asset file is a regular file of at most this size.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    // Null on failure, with the reason in `error` ("<source>: <what>").
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text, const std::string& source,
                                                      std::string& error);
    static std::unique_ptr<InputActionAsset> Load(const std::string& path, std::string& error);

    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& name() const { return name_; }
    std::vector<InputActionMap>& actionMaps() { return maps_; }
    const std::vector<InputActionMap>& actionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
    // Every action of every map, in file order.
    std::vector<InputAction*> actions();

    // By name without regard to case; null when absent.
    InputActionMap* FindActionMap(std::string_view name);
    // "Map/Action", or an action name looked up in every map.
    InputAction* FindAction(std::string_view name);

    void Enable();
    void Disable();

    // Puts the player's rebindings over the bindings read from the file
    // (replacing any applied before). An override whose id is no binding
    // of this asset, whose path names no control, or that adds a control
    // to a composite or its part, is ignored with a warning, once per run.
    void ApplyOverrides(const InputBindingOverrides& overrides);
    // The revision of the overrides last applied; -1 before any.
    int appliedOverrides() const { return appliedOverrides_; }

    // When set, only bindings in this binding group count.
    const std::optional<std::string>& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<std::string> mask) { bindingMask_ = std::move(mask); }
    // When set, only bindings to these kinds of device count.
    const std::optional<std::vector<InputControl::Device>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<InputControl::Device>> devices) { devices_ = std::move(devices); }

private:
    InputActionAsset() = default;
    void ReadRoot(const nlohmann::ordered_json& root, const std::string& source);
    void ReadMap(const nlohmann::ordered_json& json, InputActionMap& map, const std::string& source, std::size_t index);
    void ReadBindings(const nlohmann::ordered_json& bindings, InputActionMap& map, const std::string& where);
    static InputAction ReadAction(const nlohmann::ordered_json& json, const std::string& where);
    static InputAction* BindingAction(InputActionMap& map, const InputBinding& binding);
    const InputBinding* FindBinding(std::string_view id) const;
    // Turns the action's bindings (with their overrides) into what it
    // evaluates; `report` logs what cannot be used.
    static void BuildSources(InputAction& action, bool report);
    static InputAction::Source MakeSource(const InputBinding& binding, const std::string& at, bool report);
    // Adds the source that the composite's parts join; false for a kind
    // this engine does not know.
    static bool AddComposite(InputAction& action, const InputBinding& binding, const std::string& at, bool report);

    std::string name_;
    std::vector<InputActionMap> maps_;
    std::vector<InputControlScheme> schemes_;
    std::optional<std::string> bindingMask_;
    std::optional<std::vector<InputControl::Device>> devices_;
    int appliedOverrides_ = -1;
};

}  // namespace eng
