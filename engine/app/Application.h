#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/HeadlessFrameTimes.h"
#include "engine/platform/Window.h"

namespace eng {

class InputSystem;
class RenderSystem;
class UiSystem;
class World;

// Runs a world to the end of a session. Headless: no window, frames of the
// settings' frame times (1/60 s by default) as fast as the machine allows. Windowed: real elapsed time
// per frame, window events first, then the frame, then the picture shown;
// the target frame rate (if set) caps how often that happens. A screenshot
// run advances by the fixed step too, draws only the frame at the asked
// game time, writes it and ends. Other windowed runs hold their frame time
// with a dynamic resolution (see RenderSystem::EnableDynamicResolution).
class Application {
public:
    struct Settings {
        bool headless = false;
        bool fullscreen = false;
        std::optional<double> seconds;  // stop after this much game clock
        std::string screenshot;         // PNG path; empty for none
        double screenshotAt = 0.0;      // game time of the screenshot
        bool dynamicResolution = true;  // the render scale follows the frame time (not in screenshots)
        HeadlessFrameTimes frameTimes;  // real seconds per headless frame
        WindowSettings window;
    };

    // Exit codes of Run and of a failed Open.
    static constexpr int kExitOk = 0;
    static constexpr int kExitNoDisplay = 3;
    static constexpr int kExitScreenshotFailed = 4;
    // Another game holds the data folder (DataFolderLock).
    static constexpr int kExitAlreadyRunning = 5;
    static constexpr float kFixedFrame = 1.0f / 60.0f;

    explicit Application(Settings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window of a windowed run; false, with the reason logged,
    // when there is no display (or a screenshot is asked of a headless run).
    bool Open();
    // Adds the render system to `world`: OpenGL in a window, the null
    // renderer otherwise. Add it after the systems that must run before
    // drawing in EndFrame.
    RenderSystem& InstallRenderer(World& world);
    // The window's events reach the input system (keys, pads, pointer) and
    // the UI's pointer, in the order these are called; a headless run has
    // no window and none arrive. Both must outlive Run.
    void ForwardEventsTo(InputSystem& input);
    void ForwardEventsTo(UiSystem& ui);
    Window* window() { return window_.get(); }

    // Runs until the window closes, the time is up or the screenshot is
    // written; returns the process's exit code.
    int Run(World& world);

    // Frames per second the windowed loop aims at; 0 or less leaves it to
    // vsync.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();

private:
    int RunHeadless(World& world);
    float HeadlessFrame(const World& world);
    int RunWindowed(World& world);
    bool TimeUp(const World& world) const;
    void Pace(std::chrono::steady_clock::time_point frameStart, bool screenshot) const;
    double FrameCost(std::chrono::steady_clock::time_point frameStart,
                     std::chrono::steady_clock::time_point drawn) const;
    int WriteScreenshot();

    Settings settings_;
    std::unique_ptr<Window> window_;
    RenderSystem* renderer_ = nullptr;
};

}  // namespace eng
