/*
 * Builds one press, hold or tap from a list of names and parameters, then decides frame by frame
 * when it is performed. ParseList has Make try each name, and a Tracker carries one control's
 * state from frame to frame. Step finds presses and releases by comparing with the previous call,
 * so it needs the frames in time order.
 */
#include "engine/input/InputInteraction.h"

#include "engine/input/ControlName.h"
#include "engine/input/NamedParameters.h"

namespace eng {

std::optional<InputInteraction> InputInteraction::Make(std::string_view name, std::string_view params) {
    const float pressPoint = NamedParameters::Get(params, "pressPoint", 0.5f);
    // The behavior is read as a float and cut to a whole number.
    if (ControlName::Equal(name, "press"))
        return InputInteraction(Kind::Press, pressPoint, 0.0f,
                                static_cast<int>(NamedParameters::Get(params, "behavior", 0.0f)));
    if (ControlName::Equal(name, "hold"))
        return InputInteraction(Kind::Hold, pressPoint, NamedParameters::Get(params, "duration", 0.4f), 0);
    if (ControlName::Equal(name, "tap"))
        return InputInteraction(Kind::Tap, pressPoint, NamedParameters::Get(params, "duration", 0.2f), 0);
    return std::nullopt;
}

std::optional<InputInteraction> InputInteraction::ParseList(std::string_view list, const Warn& unknown) {
    std::optional<InputInteraction> first;
    NamedParameters::ForEach(list, [&](std::string_view name, std::string_view params) {
        std::optional<InputInteraction> made = Make(name, params);
        if (made && !first)
            first = made;
        else
            unknown(std::string(name));
    });
    return first;
}

InputInteraction::Phase InputInteraction::Tracker::Step(const InputInteraction& i, float actuation, double time) {
    const bool down = actuation >= i.pressPoint_;
    // Both are edges against the last frame's state, so a control held down gives pressed once.
    const bool pressed = down && !down_, released = !down && down_;
    down_ = down;
    if (pressed) {
        since_ = time;
        done_ = false;
    }
    // Frame times summed in floats fall a hair short of round durations.
    const double held = time - since_ + 1e-6;
    Phase phase;
    switch (i.kind_) {
        case Kind::Press:
            phase.performed = (pressed && i.behavior_ != 1) || (released && i.behavior_ >= 1);
            phase.inProgress = down;
            break;
        case Kind::Hold:
            // With a duration of 0.4 and a press at time 1.0, this fires in the first frame at
            // about 1.4 or later. Setting done_ keeps it from firing again until the next press
            // clears it.
            phase.performed = down && !done_ && held >= i.duration_;
            if (phase.performed) done_ = true;
            phase.inProgress = down;
            break;
        case Kind::Tap:
            if (down && held > i.duration_) done_ = true;  // held too long: no tap
            phase.performed = released && !done_;
            phase.inProgress = down && !done_;
            break;
    }
    return phase;
}

}  // namespace eng
