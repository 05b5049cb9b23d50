/*
 * Turns an action's bindings into values and press answers. Each plain query samples the system's
 * current state and its previous one and finds edges by comparing the two, so it keeps no state of
 * its own. A Sample is built per source, shaped by the processors, and the one with the greatest
 * magnitude wins. Where interactions exist, performed and in-progress come from a tracker in each
 * source, stepped at most once per frame.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"

namespace eng {
namespace {

// Looks for `group` as a whole entry of a semicolon-separated list. In "Keyboard;Pad" the entries
// span 0 to 8 and 9 to 12; then start becomes 13, past the size, and the loop ends.
bool HasGroup(const std::string& groups, const std::string& group) {
    std::size_t start = 0;
    while (start <= groups.size()) {
        const std::size_t end = std::min(groups.find(';', start), groups.size());
        if (groups.compare(start, end - start, group) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// A control must pass both the binding mask and the device list, where these are set. An action
// outside an asset has neither.
bool InputAction::Uses(const InputControl& control, const std::string& groups) const {
    if (!asset_) return true;
    if (const auto& mask = asset_->bindingMask(); mask && !HasGroup(groups, *mask)) return false;
    if (const auto& devices = asset_->devices())
        return std::find(devices->begin(), devices->end(), control.device()) != devices->end();
    return true;
}

InputAction::Sample InputAction::EvaluateComposite(const Source& source, const InputState& state) const {
    // Digital parts: each direction counts fully once pressed.
    float pressed[4] = {};
    for (std::size_t p = 0; p < 4; ++p)
        for (const InputControl& c : source.parts[p])
            if (Uses(c, source.groups) && c.Magnitude(state) >= kPressPoint) pressed[p] = 1.0f;
    // Opposite parts cancel out. Up with right gives (1, 1) of length 1.414, scaled to about
    // (0.707, 0.707), so a diagonal is no stronger than a single direction.
    Vector2 v{pressed[3] - pressed[2], pressed[0] - pressed[1]};
    const float length = v.magnitude();
    if (length > 1.0f) v = v / length;
    return {v, std::min(length, 1.0f), true};
}

InputAction::Sample InputAction::EvaluateSource(const Source& source, const InputState& state, bool& used) const {
    Sample s;
    // A composite counts as used even when its controls are filtered out, since they are filtered
    // one at a time; it then reads zero before its processors.
    used = true;
    if (source.composite) {
        s = EvaluateComposite(source, state);
    } else {
        const InputControl& c = source.controls.front();
        used = Uses(c, source.groups);
        if (!used) return s;
        s.value = c.Read(state);
        s.vector = c.isVector();
    }
    if (!source.processors.empty()) s.value = InputProcessor::ApplyAll(source.processors, s.value);
    // Measured after the processors, so the press point applies to the processed value.
    s.magnitude = s.vector ? s.value.magnitude() : std::fabs(s.value.x);
    return s;
}

InputAction::Sample InputAction::Evaluate(const InputState& state) const {
    Sample best;
    for (const Source& source : sources_) {
        bool used = false;
        const Sample s = EvaluateSource(source, state, used);
        // Ties keep the earlier binding.
        if (used && s.magnitude > best.magnitude) best = s;
    }
    if (!processors_.empty()) {
        best.value = InputProcessor::ApplyAll(processors_, best.value);
        best.magnitude = best.vector ? best.value.magnitude() : std::fabs(best.value.x);
    }
    return best;
}

bool InputAction::HasInteractions() const {
    if (interaction_) return true;
    for (const Source& s : sources_)
        if (s.interaction) return true;
    return false;
}

InputInteraction::Phase InputAction::InteractionPhase() const {
    static const InputInteraction kPlainPress = InputInteraction::PlainPress();
    const InputSystem* input = InputSystem::Current();
    InputInteraction::Phase combined;
    if (!enabled_ || !input) return combined;
    for (const Source& source : sources_) {
        // The tracker must step only once per frame, or it would be given the same frame time
        // twice; later queries reuse the stored phase.
        if (source.trackedFrame != input->frameCount()) {
            bool used = false;
            const Sample s = EvaluateSource(source, input->state(), used);
            // The binding's own interaction comes before the action's. A filtered-out source steps
            // with 0, so its tracker sees the control as let go.
            const InputInteraction& i = source.interaction ? *source.interaction
                                        : interaction_     ? *interaction_
                                                           : kPlainPress;
            source.phase = source.tracker.Step(i, used ? s.magnitude : 0.0f, input->frameTime());
            source.trackedFrame = input->frameCount();
        }
        combined.performed = combined.performed || source.phase.performed;
        combined.inProgress = combined.inProgress || source.phase.inProgress;
    }
    return combined;
}

bool InputAction::Samples(Sample& now, Sample& before) const {
    const InputSystem* input = InputSystem::Current();
    if (!enabled_ || !input) return false;
    now = Evaluate(input->state());
    before = Evaluate(input->previousState());
    return true;
}

template <>
float InputAction::ReadValue<float>() const {
    Sample now, before;
    if (!Samples(now, before)) return 0.0f;
    // A vector gives its length, never negative; an axis keeps its sign.
    return now.vector ? now.magnitude : now.value.x;
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    Sample now, before;
    if (!Samples(now, before)) return {};
    return now.value;
}

bool InputAction::WasPerformedThisFrame() const {
    if (HasInteractions()) return InteractionPhase().performed;
    Sample now, before;
    if (!Samples(now, before)) return false;
    switch (type_) {
        case Type::Button: return now.magnitude >= kPressPoint && before.magnitude < kPressPoint;
        // A change from 0.4 to 0 does not perform a Value action, but it does perform a
        // PassThrough one.
        case Type::Value: return now.magnitude > 0.0f && !(now.value == before.value);
        case Type::PassThrough: return !(now.value == before.value);
    }
    return false;
}

bool InputAction::WasPressedThisFrame() const {
    Sample now, before;
    return Samples(now, before) && now.magnitude >= kPressPoint && before.magnitude < kPressPoint;
}

bool InputAction::WasReleasedThisFrame() const {
    Sample now, before;
    return Samples(now, before) && now.magnitude < kPressPoint && before.magnitude >= kPressPoint;
}

bool InputAction::IsPressed() const {
    Sample now, before;
    return Samples(now, before) && now.magnitude >= kPressPoint;
}

bool InputAction::IsInProgress() const {
    if (HasInteractions()) return InteractionPhase().inProgress;
    Sample now, before;
    if (!Samples(now, before)) return false;
    return type_ == Type::Button ? now.magnitude >= kPressPoint : now.magnitude > 0.0f;
}

}  // namespace eng
