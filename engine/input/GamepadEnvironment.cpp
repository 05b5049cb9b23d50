/*
 * Picks the way SDL will find gamepads and passes it on through an environment variable and a
 * hint, which must be set before SDL's joystick subsystem starts.
 */
#include "engine/input/GamepadEnvironment.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {

bool GamepadEnvironment::WantsUdevLessMode(const char* disableUdev, bool udevRunning) {
    return disableUdev == nullptr && !udevRunning;
}

bool GamepadEnvironment::UdevRunning(const std::string& controlSocket) {
    // With the error code a failed lookup does not throw; it counts as udev not running.
    std::error_code ec;
    return std::filesystem::exists(controlSocket, ec);
}

void GamepadEnvironment::Prepare() {
    if (WantsUdevLessMode(std::getenv("SDL_JOYSTICK_DISABLE_UDEV"), UdevRunning())) {
        // The final 0 tells setenv to keep a value that already exists.
        setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 0);
        Log::Info("udev is not running: gamepads are found by watching /dev/input");
    }
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

}  // namespace eng
