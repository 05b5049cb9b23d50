#pragma once

#include <optional>

namespace eng {

// The size of the game's drawable area in pixels, as component code reads
// it (camera aspect, UI scaling). The application runner keeps it current;
// headless runs report the default window size.
class Screen {
public:
    static int width();
    static int height();
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f; }
    static bool fullScreen();

    // Set by the runner when the window opens, resizes or changes mode.
    static void SetSize(int width, int height);
    static void SetFullScreenFlag(bool fullScreen);

    // Asks the window to change mode (a settings page does); the window
    // takes the request when it next polls its events. Headless runs have
    // no window and only the flag changes.
    static void RequestFullScreen(bool fullScreen);
    // The mode asked for since the last call, if any.
    static std::optional<bool> TakeFullScreenRequest();
    // The same for waiting on the display's refresh when swapping frames.
    static void RequestVsync(bool on);
    static std::optional<bool> TakeVsyncRequest();
};

}  // namespace eng
