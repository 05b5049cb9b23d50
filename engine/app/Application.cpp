#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FrameTimeStats.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiInputBridge.h"

namespace eng {
namespace {
int g_targetFrameRate = -1;
}  // namespace

void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }
int Application::targetFrameRate() { return g_targetFrameRate; }

Application::Application(Settings settings) : settings_(std::move(settings)) {
    settings_.window.fullscreen = settings_.window.fullscreen || settings_.fullscreen;
}

Application::~Application() = default;

bool Application::Open() {
    if (settings_.headless) {
        if (settings_.screenshot.empty()) return true;
        Log::Error("A screenshot needs a window; it cannot be taken in a headless run");
        return false;
    }
    // A screenshot run is not shown to anyone in real time: no vsync wait.
    if (!settings_.screenshot.empty()) settings_.window.vsync = false;
    window_ = std::make_unique<Window>(settings_.window);
    if (!window_->isOpen()) {
        Log::Error("Cannot open the game window (" + window_->error() + "); use --headless to run without one");
        window_.reset();
        return false;
    }
    return true;
}

RenderSystem& Application::InstallRenderer(World& world) {
    std::unique_ptr<RenderBackend> backend;
    if (window_)
        backend = std::make_unique<GlRenderer>();
    else
        backend = std::make_unique<NullRenderBackend>();
    renderer_ = &world.AddSystem<RenderSystem>(std::move(backend));
    // A screenshot's picture must not depend on how fast the machine drew
    // the frames before it.
    if (window_ && settings_.screenshot.empty() && settings_.dynamicResolution) renderer_->EnableDynamicResolution({});
    return *renderer_;
}

void Application::ForwardEventsTo(InputSystem& input) {
    if (window_) window_->AddEventHandler([&input](const SDL_Event& e) { input.HandleEvent(e); });
}

void Application::ForwardEventsTo(UiSystem& ui) {
    if (window_) window_->AddEventHandler([&ui](const SDL_Event& e) { UiInputBridge::Forward(e, ui); });
}

// The scene's Starts run before the first frame in both modes, so that a
// window and a headless run of the same input play the same game.
int Application::Run(World& world) {
    world.StartPending();
    return window_ ? RunWindowed(world) : RunHeadless(world);
}

// The time is up at the physics step that reaches it: the steps are what
// fall alike at any frame rate, while a frame's game time can run a little
// ahead or behind them when the time scale changes inside a step.
// Float sums of the step fall a hair short of round times: a step within
// half a step of the end is the last one.
bool Application::TimeUp(const World& world) const {
    const Clock& c = world.clock();
    return settings_.seconds && c.fixedTime + 0.5 * c.fixedDeltaTime >= *settings_.seconds;
}

int Application::RunHeadless(World& world) {
    while (!TimeUp(world)) world.Frame(HeadlessFrame(world));
    Log::Info("Stopped after " + std::to_string(world.clock().frameCount) + " frames");
    return kExitOk;
}

// The last frame of a timed run is cut to the real time its last step
// needs, so that a run at any frame rate stops after the same step.
float Application::HeadlessFrame(const World& world) {
    const float next = settings_.frameTimes.Next();
    const Clock& c = world.clock();
    if (!settings_.seconds || c.timeScale <= 0.0f) return next;
    const double needed = (*settings_.seconds - c.fixedTime) / c.timeScale - world.bankedStepTime();
    return needed < next ? static_cast<float>(std::max(needed, 0.0)) : next;
}

int Application::RunWindowed(World& world) {
    using clock = std::chrono::steady_clock;
    const bool screenshot = !settings_.screenshot.empty();
    auto last = clock::now();
    float delta = kFixedFrame;
    FrameTimeStats frameTimes;
    bool first = true;
    if (renderer_ && !screenshot) renderer_->Prepare(world);
    while (window_->PollEvents()) {
        const auto frameStart = clock::now();
        const float elapsed = std::chrono::duration<float>(frameStart - last).count();
        // The first interval holds the window's opening, not a frame.
        if (!first) frameTimes.Add(elapsed);
        first = false;
        if (!screenshot) delta = elapsed;
        last = frameStart;
        const Clock& c = world.clock();
        const double nextTime = c.time + std::min(delta, c.maximumDeltaTime) * c.timeScale;
        const bool shotFrame = screenshot && nextTime + 1e-9 >= settings_.screenshotAt;
        if (renderer_) renderer_->SetDrawing(!screenshot || shotFrame);
        world.Frame(delta);
        if (shotFrame) return WriteScreenshot();
        const auto drawn = clock::now();
        window_->Swap();
        if (renderer_) renderer_->ReportFrameTime(FrameCost(frameStart, drawn));
        if (TimeUp(world)) break;
        Pace(frameStart, screenshot);
    }
    Log::Info(frameTimes.Summary());
    return kExitOk;
}

// A frame's cost to the render scale: up to the end of its swap, which is
// where a software renderer finishes drawing; a swap that waits for the
// display is no cost, so with vsync the frame ends where the swap begins.
double Application::FrameCost(std::chrono::steady_clock::time_point frameStart,
                              std::chrono::steady_clock::time_point drawn) const {
    const auto end = window_->swapInterval() != 0 ? drawn : std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - frameStart).count();
}

// Holds the loop to the target frame rate; a minimised window (whose swap
// no longer waits for the display) is held to a slow trickle instead of
// spinning a core.
void Application::Pace(std::chrono::steady_clock::time_point frameStart, bool screenshot) const {
    if (screenshot) return;
    int fps = g_targetFrameRate;
    if (window_->minimized()) fps = fps > 0 ? std::min(fps, 20) : 20;
    if (fps > 0) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
}

int Application::WriteScreenshot() {
    RgbaImage image;
    if (!renderer_ || !renderer_->backend().Capture(image)) {
        Log::Error("No frame was drawn for the screenshot");
        return kExitScreenshotFailed;
    }
    if (!image.WritePng(settings_.screenshot)) return kExitScreenshotFailed;
    Log::Info("Screenshot written to " + settings_.screenshot);
    return kExitOk;
}

}  // namespace eng
