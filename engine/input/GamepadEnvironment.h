#pragma once

#include <string>

namespace eng {

// How SDL must be set up on this machine for gamepads to work everywhere,
// decided before its joystick subsystem starts.
//
// SDL learns of pads plugged in after start from udev. Where udev is not
// running (containers, some sandboxes) it must watch /dev/input itself,
// its udev-less mode (SDL_JOYSTICK_DISABLE_UDEV=1), or hot-plugged pads
// are never seen. A value the player has set for that variable is left as
// it is.
class GamepadEnvironment {
public:
    // The decision, from the player's SDL_JOYSTICK_DISABLE_UDEV (null when
    // unset) and whether udev is running.
    static bool WantsUdevLessMode(const char* disableUdev, bool udevRunning);
    // udev's control socket is there while udev runs.
    static bool UdevRunning(const std::string& controlSocket = "/run/udev/control");

    // Applies the decision to this process's environment (logged), and
    // lets SDL keep tracking pads while the window has no focus, so that
    // their present state can be read when it returns.
    static void Prepare();
};

}  // namespace eng
