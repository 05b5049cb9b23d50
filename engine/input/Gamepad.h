#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/Vector2.h"

namespace eng {

// The state of one gamepad, in the standard layout: face buttons by
// compass position (south is the bottom one), shoulders, triggers 0..1,
// sticks -1..1 with y positive up. Stick values are already past the
// dead zone, so a pad at rest reads exactly zero.
class Gamepad {
public:
    enum class Button {
        South,
        East,
        West,
        North,
        LeftShoulder,
        RightShoulder,
        Start,
        Select,
        LeftStickPress,
        RightStickPress,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        Count
    };

    // Id of the device this state belongs to; kScriptedId for the pad a
    // script or a test plays.
    static constexpr int kScriptedId = -1;
    int instanceId = kScriptedId;

    Vector2 leftStick;
    Vector2 rightStick;
    float leftTrigger = 0.0f;
    float rightTrigger = 0.0f;

    bool IsDown(Button b) const { return buttons_[static_cast<std::size_t>(b)]; }
    void Set(Button b, bool down) { buttons_[static_cast<std::size_t>(b)] = down; }
    // The d-pad as a vector: right and up positive.
    Vector2 dpad() const;
    void SetDpad(Vector2 value);
    // Holds down every button that went down from `before` to `after`.
    void HoldPresses(const Gamepad& before, const Gamepad& after) {
        for (std::size_t b = 0; b < buttons_.size(); ++b)
            if (after.buttons_[b] && !before.buttons_[b]) buttons_[b] = true;
    }
    bool operator==(const Gamepad&) const = default;

    static std::optional<Button> ButtonFromName(std::string_view name);
    // The button's name in control paths ("buttonSouth", "dpad/up").
    static std::string_view NameOf(Button button);

    // Maps a raw stick pair (-1..1) through the radial dead zone: below
    // kDeadZoneMin reads zero, above kDeadZoneMax reads full deflection.
    static Vector2 ApplyDeadZone(Vector2 raw);
    static constexpr float kDeadZoneMin = 0.125f;
    static constexpr float kDeadZoneMax = 0.925f;

private:
    std::array<bool, static_cast<std::size_t>(Button::Count)> buttons_{};
};

}  // namespace eng
