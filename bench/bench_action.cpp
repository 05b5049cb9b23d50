// The action phase headless, as `boostfield --headless --scene 2` runs it:
// the real arena, HUD, coin farming, minigames and the rocket car driving
// a scripted lap through coins. Reported as simulated (game-clock) seconds
// per wall-clock second, and the mean CPU time of a 60 Hz frame; run it on
// one core (taskset -c 0). The game needs at least 100 times real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SaveSystem.h"

namespace {

// Up the straight through its first coins, then a held right turn that
// circles through the slalom's coins and the ring round the first dome,
// drifting into the dome itself (a throw-back with slow motion) before
// the minute is out.
constexpr const char* kLap =
    "0.5 <Keyboard>/n 1\n"
    "5.5 <Keyboard>/d 1\n";

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSimSeconds = 60.0;

void BM_ActionPhaseLap(benchmark::State& state) {
    eng::Log::SetConsole(false);
    const std::string data = (std::filesystem::temp_directory_path() / "bf-bench-action").string();
    std::filesystem::create_directories(data);
    eng::Paths::Configure("boostfield", data);
    SaveSystem::ResetSavePath();
    double simulated = 0.0;
    double wall = 0.0;
    long frameCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(data + "/savefile.json");
        eng::Random::InitState(7);
        auto world = std::make_unique<eng::World>();
        world->MakeCurrent();
        auto& input = world->AddSystem<eng::InputSystem>();
        input.PlayScript(eng::InputScript::Parse(kLap, "lap"));
        eng::AudioSystem::Install(*world, /*headless=*/true);
        world->AddSystem<eng::TweenSystem>();
        world->AddSystem<eng::UiSystem>(*world);
        GameScenes::Register(*world);
        world->scenes().LoadSceneNow(GameScenes::kActionPhase);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        while (eng::Time::time() < kSimSeconds) {
            world->Frame(kFrame);
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += eng::Time::time();
        frameCount += frames;
        state.PauseTiming();
        world.reset();
        SaveSystem::Flush();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["frame_ms"] = 1000.0 * wall / static_cast<double>(frameCount);
}

}  // namespace

BENCHMARK(BM_ActionPhaseLap)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
