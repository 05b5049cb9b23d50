// Scenes drawn at 1280x720: the whole frame's wall time (the world's
// frame, the GPU finishing it, the swap), and the renderer's CPU time
// gathering and submitting each frame (thread CPU time, so waits for the
// GPU are left out; the wall time of the same span is shown beside it).
// The showcase is drawn for 300 frames; the arena plays the shipped
// first-minute tour at a fixed 1/60 s per frame. They need a display:
// scripts/bench runs them under xvfb-run when there is none, which means
// Mesa's llvmpipe (software) does the GPU's work. The gathering step
// alone needs no display and is measured on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/state/SaveSystem.h"
#include "game/state/SceneIndex.h"

namespace {

constexpr int kFrames = 300;

constexpr double kTourSeconds = 36.0;

// The value below which the fraction `q` of the samples lie.
double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

double Median(std::vector<double> v) { return Quantile(std::move(v), 0.5); }

// The systems of a game run, in its order, with the tour's input and a
// fresh save folder, so that the tour starts as a new player.
void InstallTourSystems(eng::World& world, const eng::InputScript& tour) {
    const std::string data = (std::filesystem::temp_directory_path() / "bf-bench-render").string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    eng::Paths::Configure("boostfield", data);
    SaveSystem::ResetSavePath();
    eng::Random::InitState(7);
    auto& input = world.AddSystem<eng::InputSystem>();
    input.PlayScript(tour);
    world.AddSystem<eng::PhysicsSystem>();
    eng::AudioSystem::Install(world, /*headless=*/true);
    world.AddSystem<eng::TweenSystem>();
    auto& ui = world.AddSystem<eng::UiSystem>(world);
    input.clickRequested.Subscribe([&ui](const std::string& name) { ui.ClickByName(name); });
}

// A window without vsync, or none (and the benchmark skipped) without a
// display.
std::unique_ptr<eng::Window> OpenWindow(benchmark::State& state) {
    eng::WindowSettings settings;
    settings.vsync = false;
    auto window = std::make_unique<eng::Window>(settings);
    if (window->isOpen()) return window;
    state.SkipWithError("no display; run under xvfb-run -a");
    return nullptr;
}

eng::RenderSystem& AddGlRenderer(eng::World& world, eng::UiSystem& ui) {
    auto& render = world.AddSystem<eng::RenderSystem>(std::make_unique<eng::GlRenderer>());
    render.SetUiSource([&ui] { return &ui.Build(eng::Screen::width(), eng::Screen::height()); });
    return render;
}

// One whole frame, its events to its picture on screen, in milliseconds.
double TimedFrame(eng::Window& window, eng::World& world) {
    const auto start = std::chrono::steady_clock::now();
    window.PollEvents();
    world.Frame(1.0f / 60.0f);
    glFinish();
    window.Swap();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ShowcaseFrame(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const std::unique_ptr<eng::Window> window = OpenWindow(state);
    if (!window) return;
    eng::World world;
    auto& ui = world.AddSystem<eng::UiSystem>(world);
    auto& render = AddGlRenderer(world, ui);
    world.scenes().Register(ShowcaseScene::kIndex, "Showcase", ShowcaseScene::Build);
    world.scenes().LoadSceneNow(ShowcaseScene::kIndex);
    for (int i = 0; i < 30; ++i) {  // warm-up: uploads, shader compiles, full particle counts
        world.Frame(1.0f / 60.0f);
        window->Swap();
    }
    std::vector<double> frameMs, submitUs, submitWallUs;
    for (auto _ : state) {
        frameMs.clear();
        submitUs.clear();
        submitWallUs.clear();
        for (int i = 0; i < kFrames; ++i) {
            frameMs.push_back(TimedFrame(*window, world));
            submitUs.push_back(render.lastSubmitCpuSeconds() * 1e6);
            submitWallUs.push_back(render.lastSubmitSeconds() * 1e6);
        }
    }
    state.counters["frame_median_ms"] = Median(frameMs);
    state.counters["fps_at_median"] = 1000.0 / Median(frameMs);
    state.counters["submit_cpu_median_us"] = Median(submitUs);
    state.counters["submit_wall_median_us"] = Median(submitWallUs);
    state.counters["width"] = window->drawableWidth();
    state.counters["height"] = window->drawableHeight();
}

// Triangles the frame asked the GPU to draw, shadow pass included.
double Triangles(const eng::RenderFrame& frame) {
    double sum = 0.0;
    for (const auto* list : {&frame.opaque, &frame.transparent, &frame.shadowCasters})
        for (const eng::RenderFrame::Item& item : *list) sum += static_cast<double>(item.mesh->indices().size() / 3);
    return sum;
}

// The arena playing the first-minute tour at one render quality (0 high,
// 1 low), every frame drawn.
void BM_ArenaTour(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const auto level = state.range(0) == 0 ? eng::RenderQuality::Level::High : eng::RenderQuality::Level::Low;
    state.SetLabel(eng::RenderQuality::Name(level));
    std::string error;
    const std::optional<eng::InputScript> tour =
        eng::InputScript::Load(eng::Paths::assetsPath() + "/scripts/first-minute.input", error);
    if (!tour) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::unique_ptr<eng::Window> window = OpenWindow(state);
    if (!window) return;
    std::vector<double> frameMs, submitUs, batches, triangles;
    for (auto _ : state) {
        auto world = std::make_unique<eng::World>();
        InstallTourSystems(*world, *tour);
        auto& render = AddGlRenderer(*world, *world->GetSystem<eng::UiSystem>());
        render.SetQuality(eng::RenderQuality::For(level));
        GameScenes::Register(*world);
        world->scenes().LoadSceneNow(SceneIndex::kActionPhase);
        while (eng::Time::time() < kTourSeconds) {
            frameMs.push_back(TimedFrame(*window, *world));
            submitUs.push_back(render.lastSubmitCpuSeconds() * 1e6);
            const eng::RenderFrame& f = render.lastFrame();
            batches.push_back(
                static_cast<double>(f.opaqueBatches.size() + f.transparentBatches.size() + f.shadowBatches.size()));
            triangles.push_back(Triangles(f));
        }
        world.reset();
        SaveSystem::Flush();
    }
    state.counters["frame_median_ms"] = Median(frameMs);
    state.counters["frame_p95_ms"] = Quantile(frameMs, 0.95);
    state.counters["submit_cpu_median_us"] = Median(submitUs);
    state.counters["submit_cpu_p95_us"] = Quantile(submitUs, 0.95);
    state.counters["draws_median"] = Median(batches);
    state.counters["triangles_median"] = Median(triangles);
    state.counters["frames"] = static_cast<double>(frameMs.size());
}

// Gathering the showcase's frame (camera, culling, sorting, particles)
// without any GPU.
void BM_ShowcaseCollect(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::World world;
    auto& render = world.AddSystem<eng::RenderSystem>(std::make_unique<eng::NullRenderBackend>());
    world.scenes().Register(ShowcaseScene::kIndex, "Showcase", ShowcaseScene::Build);
    world.scenes().LoadSceneNow(ShowcaseScene::kIndex);
    world.Run(1.0f, 1.0f / 60.0f);  // particles up to their steady count
    eng::RenderFrame frame;
    for (auto _ : state) {
        render.Collect(world, frame, 1280, 720);
        benchmark::DoNotOptimize(frame.opaque.data());
    }
    state.counters["items"] = static_cast<double>(frame.opaque.size() + frame.transparent.size());
    state.counters["particles"] = static_cast<double>(frame.particles.size());
}

}  // namespace

BENCHMARK(BM_ShowcaseFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaTour)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowcaseCollect)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
