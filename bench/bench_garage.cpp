// The garage beside the arena, each drawn at 1280x720 with the platform
// turning: the whole frame's wall time (the world's frame, the GPU
// finishing it, the swap) as median and 95th percentile over 600 frames.
// Then the way from the garage's play button to the arena: the fade runs
// its second of game time at 60 frames a second, and the load itself is
// the wall time from the frame that changes scene to the end of the
// arena's first drawn frame; a player waits the fade plus the load. It
// needs a display: scripts/bench runs it under xvfb-run when there is
// none, which means Mesa's llvmpipe (software) does the GPU's work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include <epoxy/gl.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SaveSystem.h"
#include "game/state/SceneIndex.h"

namespace {

constexpr int kFrames = 600;
constexpr float kStep = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// A world with the game's systems, drawing into `window`, with a new
// player's data folder.
struct Game {
    explicit Game(eng::Window& window) : window(window) {
        const auto data = std::filesystem::temp_directory_path() / "bf-bench-garage";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        eng::Paths::Configure("boostfield", data.string());
        SaveSystem::ResetSavePath();
        world.MakeCurrent();
        world.AddSystem<eng::PhysicsSystem>();
        eng::AudioSystem::Install(world, /*headless=*/true);
        world.AddSystem<eng::TweenSystem>();
        ui = &world.AddSystem<eng::UiSystem>(world);
        world.AddSystem<eng::RenderSystem>(std::make_unique<eng::GlRenderer>()).SetUiSource([this] {
            return &ui->Build(eng::Screen::width(), eng::Screen::height());
        });
        GameScenes::Register(world);
    }
    ~Game() { SaveSystem::Flush(); }

    void Frame() {
        window.PollEvents();
        world.Frame(kStep);
        glFinish();
        window.Swap();
    }

    std::vector<double> FrameTimes(int scene) {
        world.scenes().LoadSceneNow(scene);
        for (int i = 0; i < 30; ++i) Frame();  // uploads, shader compiles
        std::vector<double> ms;
        for (int i = 0; i < kFrames; ++i) {
            const auto start = Clock::now();
            Frame();
            ms.push_back(Ms(start));
        }
        return ms;
    }

    eng::Window& window;
    eng::World world;
    eng::UiSystem* ui = nullptr;
};

bool OpenWindow(benchmark::State& state, eng::Window& window) {
    if (window.isOpen()) return true;
    state.SkipWithError("no display; run under xvfb-run -a");
    return false;
}

eng::WindowSettings Settings() {
    eng::WindowSettings settings;
    settings.vsync = false;
    return settings;
}

void Report(benchmark::State& state, const char* name, const std::vector<double>& ms) {
    state.counters[std::string(name) + "_median_ms"] = Percentile(ms, 0.5);
    state.counters[std::string(name) + "_p95_ms"] = Percentile(ms, 0.95);
}

void BM_GarageBesideArenaFrame(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::Window window(Settings());
    if (!OpenWindow(state, window)) return;
    Game game(window);
    for (auto _ : state) {
        Report(state, "garage", game.FrameTimes(SceneIndex::kGarage));
        Report(state, "arena", game.FrameTimes(SceneIndex::kActionPhase));
    }
    state.counters["frames"] = kFrames;
}

void BM_PlayButtonToArena(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::Window window(Settings());
    if (!OpenWindow(state, window)) return;
    Game game(window);
    for (auto _ : state) {
        game.world.scenes().LoadSceneNow(SceneIndex::kGarage);
        for (int i = 0; i < 30; ++i) game.Frame();
        game.ui->ClickByName("PlayButton");
        int fadeFrames = 0;
        for (;;) {
            const auto start = Clock::now();
            game.Frame();
            if (game.world.scenes().activeSceneIndex() == SceneIndex::kActionPhase) {
                // The scene changes at the end of this frame; the next one
                // is the arena's first drawn frame.
                game.Frame();
                state.counters["load_ms"] = Ms(start);
                break;
            }
            ++fadeFrames;
        }
        state.counters["fade_s"] = fadeFrames * kStep;
    }
}

}  // namespace

BENCHMARK(BM_GarageBesideArenaFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayButtonToArena)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
