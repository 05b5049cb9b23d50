// The showcase scene drawn at 1280x720: the whole frame's wall time (the
// world's frame, the GPU finishing it, the swap) as a median over 300
// frames, and the renderer's CPU time gathering and submitting each frame
// (thread CPU time, so waits for the GPU are left out; the wall time of
// the same span is shown beside it). It needs a display: scripts/bench
// runs it under xvfb-run when there is none, which means Mesa's llvmpipe
// (software) does the GPU's work. The gathering step alone needs no
// display and is measured on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/ShowcaseScene.h"

namespace {

constexpr int kFrames = 300;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_ShowcaseFrame(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::WindowSettings settings;
    settings.vsync = false;
    eng::Window window(settings);
    if (!window.isOpen()) {
        state.SkipWithError("no display; run under xvfb-run -a");
        return;
    }
    eng::World world;
    auto& ui = world.AddSystem<eng::UiSystem>(world);
    auto& render = world.AddSystem<eng::RenderSystem>(std::make_unique<eng::GlRenderer>());
    render.SetUiSource([&ui] { return &ui.Build(eng::Screen::width(), eng::Screen::height()); });
    world.scenes().Register(ShowcaseScene::kIndex, "Showcase", ShowcaseScene::Build);
    world.scenes().LoadSceneNow(ShowcaseScene::kIndex);
    for (int i = 0; i < 30; ++i) {  // warm-up: uploads, shader compiles, full particle counts
        world.Frame(1.0f / 60.0f);
        window.Swap();
    }
    std::vector<double> frameMs, submitUs, submitWallUs;
    for (auto _ : state) {
        frameMs.clear();
        submitUs.clear();
        submitWallUs.clear();
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            window.PollEvents();
            world.Frame(1.0f / 60.0f);
            glFinish();
            window.Swap();
            frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            submitUs.push_back(render.lastSubmitCpuSeconds() * 1e6);
            submitWallUs.push_back(render.lastSubmitSeconds() * 1e6);
        }
    }
    state.counters["frame_median_ms"] = Median(frameMs);
    state.counters["fps_at_median"] = 1000.0 / Median(frameMs);
    state.counters["submit_cpu_median_us"] = Median(submitUs);
    state.counters["submit_wall_median_us"] = Median(submitWallUs);
    state.counters["width"] = window.drawableWidth();
    state.counters["height"] = window.drawableHeight();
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
BENCHMARK(BM_ShowcaseCollect)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
