/*
 * Converts a pad's button flags to and from the other forms in which callers use them: control
 * path names and a d-pad vector. One table pairs buttons with names and serves the lookups in both
 * directions. The d-pad has no state of its own, since its vector is worked out from four button
 * flags and written back to them. Raw stick values are shaped here too, without touching any pad's
 * state.
 */
#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>

#include "engine/input/ControlName.h"

namespace eng {
namespace {

struct ButtonName {
    Gamepad::Button button;
    std::string_view name;
};

constexpr std::array kButtonNames{
    ButtonName{Gamepad::Button::South, "buttonSouth"},
    ButtonName{Gamepad::Button::East, "buttonEast"},
    ButtonName{Gamepad::Button::West, "buttonWest"},
    ButtonName{Gamepad::Button::North, "buttonNorth"},
    ButtonName{Gamepad::Button::LeftShoulder, "leftShoulder"},
    ButtonName{Gamepad::Button::RightShoulder, "rightShoulder"},
    ButtonName{Gamepad::Button::Start, "start"},
    ButtonName{Gamepad::Button::Select, "select"},
    ButtonName{Gamepad::Button::LeftStickPress, "leftStickPress"},
    ButtonName{Gamepad::Button::RightStickPress, "rightStickPress"},
    ButtonName{Gamepad::Button::DpadUp, "dpad/up"},
    ButtonName{Gamepad::Button::DpadDown, "dpad/down"},
    ButtonName{Gamepad::Button::DpadLeft, "dpad/left"},
    ButtonName{Gamepad::Button::DpadRight, "dpad/right"},
};

// Opposite directions held together cancel out to 0.
float Axis(bool positive, bool negative) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

}  // namespace

Vector2 Gamepad::dpad() const {
    return {Axis(IsDown(Button::DpadRight), IsDown(Button::DpadLeft)),
            Axis(IsDown(Button::DpadUp), IsDown(Button::DpadDown))};
}

// All four flags are rewritten, so (0.7, 0.7) sets right and up and releases left and down, while
// (0.3, 0) releases all four.
void Gamepad::SetDpad(Vector2 value) {
    Set(Button::DpadRight, value.x >= 0.5f);
    Set(Button::DpadLeft, value.x <= -0.5f);
    Set(Button::DpadUp, value.y >= 0.5f);
    Set(Button::DpadDown, value.y <= -0.5f);
}

std::optional<Gamepad::Button> Gamepad::ButtonFromName(std::string_view name) {
    for (const ButtonName& b : kButtonNames)
        if (ControlName::Equal(b.name, name)) return b.button;
    return std::nullopt;
}

std::string_view Gamepad::NameOf(Button button) {
    for (const ButtonName& b : kButtonNames)
        if (b.button == button) return b.name;
    return {};
}

Vector2 Gamepad::ApplyDeadZone(Vector2 raw) {
    const float length = raw.magnitude();
    // This return also keeps a zero length out of the division below.
    if (length <= kDeadZoneMin) return {};
    // Rescaling makes the output grow from zero at the inner edge instead of jumping: a length of
    // 0.525 gives (0.525 - 0.125) / 0.8 = 0.5, in the direction of the raw stick.
    const float scaled = std::min(1.0f, (length - kDeadZoneMin) / (kDeadZoneMax - kDeadZoneMin));
    return raw * (scaled / length);
}

}  // namespace eng
