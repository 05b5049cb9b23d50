/*
 * Builds an action asset from JSON text and resolves names, ids and player overrides against it.
 * Structural faults throw AssetError inside the readers and leave FromJson as a null asset with an
 * error text, while unknown controls, composite kinds and binding actions are logged and skipped.
 * Each map reads its actions before its bindings, because bindings are attached to actions by
 * lookup. BuildSources then derives from the bindings the sources that InputAction evaluates, and
 * ApplyOverrides changes the bindings and runs it again. Actions point back to the asset that read
 * them, so it must stay at its address.
 */
#include "engine/input/InputActionAsset.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/ControlName.h"
#include "engine/input/InputBindingOverrides.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/RegularFile.h"

namespace eng {
namespace {

using json = JsonText::Json;

// A structural fault of the file; FromJson turns it into the error text.
struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing or null key reads as an empty string, which callers take as not given; a value of
// another type is a fault of the file.
std::string Text(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    if (!it->is_string()) throw AssetError(where + ": \"" + key + "\" is not a string");
    return it->get<std::string>();
}

bool Flag(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw AssetError(where + ": \"" + key + "\" is not true or false");
    return it->get<bool>();
}

const json& Array(const json& object, const char* key, const std::string& where) {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    // Any other result points into the parsed document and lasts only as long as that does.
    static const json kEmpty = json::array();
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return kEmpty;
    if (!it->is_array()) throw AssetError(where + ": \"" + key + "\" is not a list");
    return *it;
}

const json& Object(const json& value, const std::string& where) {
    if (!value.is_object()) throw AssetError(where + " is not an object");
    return value;
}

std::optional<InputAction::Type> TypeFromName(const std::string& name) {
    if (ControlName::Equal(name, "Button")) return InputAction::Type::Button;
    if (ControlName::Equal(name, "Value")) return InputAction::Type::Value;
    if (ControlName::Equal(name, "PassThrough")) return InputAction::Type::PassThrough;
    return std::nullopt;
}

// "2DVector" and "Dpad" are the same composite; parameters in brackets
// ("2DVector(mode=2)") are allowed and not applied.
bool IsVectorComposite(std::string_view path) {
    path = path.substr(0, path.find('('));
    return ControlName::Equal(path, "2DVector") || ControlName::Equal(path, "Dpad");
}

// The index is the place in Source::parts, and EvaluateComposite reads 0 minus 1 as y and 3 minus
// 2 as x, so this order and that arithmetic must change together. Other names give -1.
int PartIndex(std::string_view name) {
    constexpr std::string_view kParts[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i)
        if (ControlName::Equal(kParts[i], name)) return i;
    return -1;
}

InputBinding ReadBinding(const json& b, const std::string& where) {
    Object(b, where);
    InputBinding binding;
    binding.name = Text(b, "name", where);
    binding.id = Text(b, "id", where);
    binding.path = Text(b, "path", where);
    binding.action = Text(b, "action", where);
    binding.groups = Text(b, "groups", where);
    binding.interactions = Text(b, "interactions", where);
    binding.processors = Text(b, "processors", where);
    binding.isComposite = Flag(b, "isComposite", where);
    binding.isPartOfComposite = Flag(b, "isPartOfComposite", where);
    return binding;
}

// Warns once per run for each processor or interaction this engine does
// not apply: every reader loads the same asset.
std::function<void(const std::string&)> Unsupported(const char* what, const std::string& where) {
    return [what, where](const std::string& name) {
        // One set serves every function returned from here, as they share this lambda's body. The
        // key joins kind and name, as in "processor:foo", so only the first place that uses a name
        // is logged.
        static std::set<std::string> warned;
        if (!warned.insert(std::string(what) + ":" + name).second) return;
        Log::Warning(where + ": the " + what + " \"" + name + "\" is not supported; it is ignored");
    };
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::string& path, std::string& error) {
    RegularFile::Result file = RegularFile::Read(path, kMaxBytes);
    if (file.status != RegularFile::Status::Ok) {
        error = path + ": " + file.error;
        return nullptr;
    }
    return FromJson(file.text, path, error);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, const std::string& source,
                                                             std::string& error) {
    std::string fault;
    // `root` and the references taken from it point into `parsed`, which must therefore live until
    // ReadRoot is done; the asset keeps its own copies of the text.
    const std::optional<json> parsed = JsonText::Parse(text, kMaxDepth, fault);
    if (!parsed) {
        error = source + ": " + fault;
        return nullptr;
    }
    const json& root = *parsed;
    std::unique_ptr<InputActionAsset> asset(new InputActionAsset());
    try {
        asset->ReadRoot(root, source);
    } catch (const AssetError& e) {
        error = e.what();
        return nullptr;
    }
    return asset;
}

void InputActionAsset::ReadRoot(const json& root, const std::string& source) {
    Object(root, source + ": the asset");
    name_ = Text(root, "name", source);
    const json& maps = Array(root, "maps", source);
    if (maps.empty()) throw AssetError(source + ": the asset has no action maps");
    maps_.resize(maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i) ReadMap(maps[i], maps_[i], source, i);
    const json& schemes = Array(root, "controlSchemes", source);
    for (std::size_t i = 0; i < schemes.size(); ++i) {
        const std::string where = source + ": control scheme " + std::to_string(i + 1);
        const json& s = Object(schemes[i], where);
        InputControlScheme& scheme = schemes_.emplace_back();
        scheme.name = Text(s, "name", where);
        scheme.bindingGroup = Text(s, "bindingGroup", where);
        for (const json& d : Array(s, "devices", where))
            scheme.devices.push_back(Text(Object(d, where), "devicePath", where));
    }
}

void InputActionAsset::ReadMap(const json& json, InputActionMap& map, const std::string& source, std::size_t index) {
    const std::string where = source + ": map " + std::to_string(index + 1);
    Object(json, where);
    map.name_ = Text(json, "name", where);
    if (map.name_.empty()) throw AssetError(where + " has no name");
    map.id_ = Text(json, "id", where);
    const std::string inMap = source + ": map \"" + map.name_ + "\"";
    // `auto` is needed because the parameter `json` hides the type of that name.
    const auto& actions = Array(json, "actions", inMap);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        InputAction action = ReadAction(actions[i], inMap + ", action " + std::to_string(i + 1));
        // Tested before the push, or the action would find itself. Bindings name their action, so
        // a repeated name would be ambiguous.
        if (map.FindAction(action.name_)) throw AssetError(inMap + " has two actions named \"" + action.name_ + "\"");
        action.asset_ = this;
        map.actions_.push_back(std::move(action));
    }
    // Needs the complete action list, since a binding may name any action of this map.
    ReadBindings(Array(json, "bindings", inMap), map, inMap);
}

InputAction InputActionAsset::ReadAction(const json& json, const std::string& where) {
    Object(json, where);
    InputAction action;
    action.name_ = Text(json, "name", where);
    if (action.name_.empty()) throw AssetError(where + " has no name");
    const std::string typeName = Text(json, "type", where);
    // An empty type falls back to Value with a warning, while a name outside the three known ones
    // stops the load, so the dereference below has a value.
    const auto type = typeName.empty() ? InputAction::Type::Value : TypeFromName(typeName);
    if (!type) throw AssetError(where + " (\"" + action.name_ + "\") has the unknown type \"" + typeName + "\"");
    if (typeName.empty()) Log::Warning(where + " (\"" + action.name_ + "\") has no type; it is read as a Value action");
    action.type_ = *type;
    action.processors_ = InputProcessor::ParseList(Text(json, "processors", where), Unsupported("processor", where));
    action.interaction_ =
        InputInteraction::ParseList(Text(json, "interactions", where), Unsupported("interaction", where));
    action.id_ = Text(json, "id", where);
    action.expectedControlType_ = Text(json, "expectedControlType", where);
    action.initialStateCheck_ = Flag(json, "initialStateCheck", where);
    return action;
}

// Bindings of one action keep their file order, which matters twice: parts must follow their
// composite, and on equal magnitude Evaluate keeps the earlier source.
void InputActionAsset::ReadBindings(const json& bindings, InputActionMap& map, const std::string& where) {
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const std::string at = where + ", binding " + std::to_string(i + 1);
        const InputBinding binding = ReadBinding(bindings[i], at);
        // Each binding, parts included, is placed by its own action text; a part does not inherit
        // the action of the composite before it.
        InputAction* action = BindingAction(map, binding);
        if (!action) {
            Log::Warning(at + " is for the unknown action \"" + binding.action + "\"; it is ignored");
            continue;
        }
        action->bindings_.push_back(binding);
        // Pushed together with the binding, because BuildSources reads both lists with one index.
        action->bindingPlaces_.push_back(at);
    }
    for (InputAction& action : map.actions_) BuildSources(action, true);
}

// A composite is one binding followed by its parts, so the parts join the
// composite source made last; any other binding ends it.
void InputActionAsset::BuildSources(InputAction& action, bool report) {
    // Starts from nothing, so it can run again after the bindings change. The interaction trackers
    // lie in the sources and start over with them.
    action.sources_.clear();
    auto warn = [report](const std::string& message) {
        if (report) Log::Warning(message);
    };
    bool inComposite = false;
    for (std::size_t k = 0; k < action.bindings_.size(); ++k) {
        const InputBinding& binding = action.bindings_[k];
        const std::string& at = action.bindingPlaces_[k];
        if (!binding.isPartOfComposite) inComposite = false;
        // A composite's path names its kind and not a control, so it must not reach the Parse
        // below.
        if (binding.isComposite) {
            inComposite = AddComposite(action, binding, at, report);
            continue;
        }
        const auto control = InputControl::Parse(binding.effectivePath());
        const int part = PartIndex(binding.name);
        if (!control) {
            warn(at + " has the unknown control \"" + binding.effectivePath() + "\"; it is ignored");
        } else if (!binding.isPartOfComposite) {
            InputAction::Source source = MakeSource(binding, at, report);
            source.controls = {*control};
            // Pushes a copy, so `source` can be reused below with another control but the same
            // groups, processors and interaction.
            action.sources_.push_back(source);
            // A control the player added reads as one more binding like it.
            for (const std::string& added : binding.addedPaths)
                if (const auto more = InputControl::Parse(added)) {
                    source.controls = {*more};
                    action.sources_.push_back(source);
                }
        } else if (inComposite && part >= 0) {
            // back() is the open composite, since any binding that pushes another source has set
            // inComposite to false first. A part's controls are alternatives: with W and the up
            // arrow under up, either one gives 1 and both together still give 1.
            auto& controls = action.sources_.back().parts[static_cast<std::size_t>(part)];
            controls.push_back(*control);
            for (const std::string& added : binding.addedPaths)
                if (const auto more = InputControl::Parse(added)) controls.push_back(*more);
        } else {
            warn(at + " is a composite part \"" + binding.name + "\" without a 2D vector composite; it is ignored");
        }
    }
}

InputAction::Source InputActionAsset::MakeSource(const InputBinding& binding, const std::string& at, bool report) {
    InputAction::Source source;
    source.groups = binding.groups;
    const auto ignore = [](const std::string&) {};
    source.processors = InputProcessor::ParseList(binding.processors,
                                                  report ? Unsupported("processor", at) : InputProcessor::Warn(ignore));
    source.interaction = InputInteraction::ParseList(
        binding.interactions, report ? Unsupported("interaction", at) : InputInteraction::Warn(ignore));
    return source;
}

// By name, or by id as the file format also allows.
InputAction* InputActionAsset::BindingAction(InputActionMap& map, const InputBinding& binding) {
    if (InputAction* action = map.FindAction(binding.action)) return action;
    // Reached only when no name matches. The test for empty text keeps a binding without an action
    // from matching an action without an id.
    for (InputAction& a : map.actions_)
        if (!binding.action.empty() && a.id_ == binding.action) return &a;
    return nullptr;
}

// False leaves inComposite off, so parts that follow an unknown kind are ignored and not joined to
// an earlier source.
bool InputActionAsset::AddComposite(InputAction& action, const InputBinding& binding, const std::string& at,
                                    bool report) {
    if (!IsVectorComposite(binding.path)) {
        if (report) Log::Warning(at + " is a composite of the unknown kind \"" + binding.path + "\"; it is ignored");
        return false;
    }
    action.sources_.push_back(MakeSource(binding, at, report));
    action.sources_.back().composite = true;
    return true;
}

// The pointers lead into the maps' own storage, in file order; they hold while the asset lives and
// its lists do not change.
std::vector<InputAction*> InputActionAsset::actions() {
    std::vector<InputAction*> out;
    for (InputActionMap& m : maps_)
        for (InputAction& a : m.actions_) out.push_back(&a);
    return out;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) {
    for (InputActionMap& m : maps_)
        if (ControlName::Equal(m.name(), name)) return &m;
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view name) {
    // "Player/Jump" splits at 6 and is looked up in that map alone; an unknown map gives null.
    // Without a slash, the first map in file order that has the action wins.
    if (const std::size_t slash = name.find('/'); slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(name.substr(0, slash));
        return map ? map->FindAction(name.substr(slash + 1)) : nullptr;
    }
    for (InputActionMap& m : maps_)
        if (InputAction* a = m.FindAction(name)) return a;
    return nullptr;
}

// Works in two passes: the first only reports entries that cannot apply, each message once per
// run, and the second sets the bindings.
void InputActionAsset::ApplyOverrides(const InputBindingOverrides& overrides) {
    static std::set<std::string> warned;
    auto warnOnce = [](const std::string& message) {
        if (warned.insert(message).second) Log::Warning(message);
    };
    for (const InputBindingOverrides::Entry& e : overrides.entries()) {
        const InputBinding* binding = FindBinding(e.id);
        if (!binding)
            warnOnce(overrides.path() + ": no binding has the id \"" + e.id + "\"; its override is ignored");
        else if (!InputControl::Parse(e.path))
            warnOnce(overrides.path() + ": the override of \"" + e.id + "\" names the unknown control \"" + e.path +
                     "\"; it is ignored");
        else if (e.added && binding->isComposite)
            warnOnce(overrides.path() + ": \"" + e.id + "\" is a composite, which takes no added control (its " +
                     "parts do); \"" + e.path + "\" is ignored");
    }
    for (InputActionMap& map : maps_)
        for (InputAction& action : map.actions_) {
            for (InputBinding& b : action.bindings_) {
                // Set for each binding, not just those with an entry, so an override that has
                // since been removed goes away again. One that names no known control is dropped
                // at once.
                b.overridePath = overrides.Find(b.id);
                if (b.overridePath && !InputControl::Parse(*b.overridePath)) b.overridePath.reset();
                b.addedPaths.clear();
                // Added paths that do not parse stay in the list; BuildSources passes over them.
                if (!b.isComposite) b.addedPaths = overrides.AddedPaths(b.id);
            }
            // The sources hold parsed controls, so changed paths take effect only through a
            // rebuild; `false` keeps the warnings of the load from being repeated.
            BuildSources(action, false);
        }
    appliedOverrides_ = overrides.revision();
}

// Compares ids exactly and returns the first match in file order, or null; the pointer leads into
// the action's own list.
const InputBinding* InputActionAsset::FindBinding(std::string_view id) const {
    for (const InputActionMap& m : maps_)
        for (const InputAction& a : m.actions_)
            for (const InputBinding& b : a.bindings_)
                if (b.id == id) return &b;
    return nullptr;
}

void InputActionAsset::Enable() {
    for (InputActionMap& m : maps_) m.Enable();
}

void InputActionAsset::Disable() {
    for (InputActionMap& m : maps_) m.Disable();
}

}  // namespace eng
