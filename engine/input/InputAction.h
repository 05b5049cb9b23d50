#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/input/InputBinding.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputInteraction.h"
#include "engine/input/InputProcessor.h"
#include "engine/math/Vector2.h"

namespace eng {

class InputActionAsset;
struct InputState;

// One action of an action asset, evaluated from the input system's latched
// state, so every query in a frame (and in that frame's physics steps)
// answers the same. Of several bindings the most actuated one gives the
// value; a 2D vector composite reads its up/down/left/right parts as
// buttons and gives their normalised direction.
//
// Queries of a disabled action read zero and false. "Pressed" means
// actuated to at least kPressPoint. A Button action is performed in the
// frame it becomes pressed; a Value action in each frame its value changes
// while it is actuated; a PassThrough action in each frame its value
// changes. A Button is in progress while pressed, a Value or PassThrough
// action while actuated at all.
//
// Processors (of a binding, then of the action) shape the values. When the
// action or any of its bindings has an interaction, "performed" and "in
// progress" follow the interactions instead, binding by binding (a binding
// without one behaves as a plain press); WasPressedThisFrame and IsPressed
// always read the raw press.
class InputAction {
public:
    enum class Type { Button, Value, PassThrough };
    static constexpr float kPressPoint = 0.5f;

    // An action bound to nothing that never reads any input; what a failed
    // lookup hands out so that callers need no checks.
    InputAction() = default;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    Type type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    bool enabled() const { return enabled_; }

    // float: the actuation of a button or axis (a stick's length);
    // Vector2: the vector (an axis reads as (x, 0)).
    template <class T>
    T ReadValue() const;

    bool WasPerformedThisFrame() const;
    bool triggered() const { return WasPerformedThisFrame(); }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool IsPressed() const;
    bool IsInProgress() const;

private:
    friend class InputActionAsset;

    // A plain binding has one control; a composite has controls per part.
    struct Source {
        bool composite = false;
        std::vector<InputControl> controls;
        std::array<std::vector<InputControl>, 4> parts;  // up, down, left, right
        std::string groups;
        std::vector<InputProcessor> processors;
        std::optional<InputInteraction> interaction;
        // Where the interaction stands, brought up to date once per frame by
        // the first query of that frame.
        mutable InputInteraction::Tracker tracker;
        mutable long trackedFrame = -1;
        mutable InputInteraction::Phase phase;
    };
    struct Sample {
        Vector2 value;
        float magnitude = 0.0f;
        bool vector = false;
    };

    Sample Evaluate(const InputState& state) const;
    Sample EvaluateSource(const Source& source, const InputState& state, bool& used) const;
    Sample EvaluateComposite(const Source& source, const InputState& state) const;
    bool HasInteractions() const;
    // Each source's interaction phase in this frame, combined.
    InputInteraction::Phase InteractionPhase() const;
    bool Uses(const InputControl& control, const std::string& groups) const;
    // This frame's and the previous frame's samples; false when the action
    // is disabled or there is no input system.
    bool Samples(Sample& now, Sample& before) const;

    std::string name_;
    std::string id_;
    Type type_ = Type::Button;
    std::string expectedControlType_;
    bool initialStateCheck_ = false;
    std::vector<InputBinding> bindings_;
    std::vector<std::string> bindingPlaces_;  // where each binding is in its file, for messages
    std::vector<Source> sources_;
    std::vector<InputProcessor> processors_;
    std::optional<InputInteraction> interaction_;
    bool enabled_ = false;
    const InputActionAsset* asset_ = nullptr;
};

template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;

}  // namespace eng
