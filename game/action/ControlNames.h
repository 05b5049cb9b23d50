#pragma once

#include <string>
#include <string_view>

namespace eng {
class InputAction;
}

// The names a player reads for the controls bound to an action, taken from
// the bindings as loaded, so a rebinding shows as it is: "N", "Space",
// "W A S D", "Right trigger", "A" for the pad's south button.
class ControlNames {
public:
    enum class Device { Keyboard, Gamepad };

    // The action's controls on one device, joined by " / "; a composite
    // lists its parts. Empty when nothing of that device is bound.
    static std::string For(const eng::InputAction& action, Device device);
    // One control path, as "<Keyboard>/leftArrow" gives "Left arrow".
    static std::string Of(std::string_view path);
    // Names as For and Of give them, each of a list ("W / Up arrow")
    // translated on its own.
    static std::string Translated(const std::string& names);
};
