// The action phase headless, as `boostfield --headless --scene 2` runs it:
// the real arena, HUD, coin farming, minigames and the rocket car driving
// a shipped script: the first-minute tour of a new player (coins up the
// straight, the multiplier offer, the destruction minigame won, the pool
// and a dome), and each minigame's script from its save file, the car
// winning that minigame's first level (rings, rising elements and all).
// Reported as simulated (game-clock) seconds per wall-clock second, and the
// mean CPU time of a 60 Hz frame; run it on one core (taskset -c 0). The
// game needs at least 100 times real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/state/DataController.h"
#include "game/state/SaveSystem.h"
#include "game/state/SceneIndex.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A shipped script, the save it starts from (none: a new player), how long
// it plays and the minigame whose level it raises.
struct Drive {
    const char* script;
    const char* save;
    double seconds;
    int minigameId;
};

void BM_ActionPhase(benchmark::State& state, Drive drive) {
    eng::Log::SetConsole(false);
    const std::string data = (std::filesystem::temp_directory_path() / "bf-bench-action").string();
    std::filesystem::create_directories(data);
    eng::Paths::Configure("boostfield", data);
    SaveSystem::ResetSavePath();
    std::string error;
    const std::string scripts = eng::Paths::assetsPath() + "/scripts/";
    const std::optional<eng::InputScript> tour = eng::InputScript::Load(scripts + drive.script, error);
    if (!tour) {
        state.SkipWithError(error.c_str());
        return;
    }
    double simulated = 0.0;
    int minigamesWon = 0;
    double wall = 0.0;
    long frameCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(data + "/savefile.json");
        if (drive.save)
            std::filesystem::copy_file(scripts + drive.save, data + "/savefile.json",
                                       std::filesystem::copy_options::overwrite_existing);
        eng::Random::InitState(7);
        auto world = std::make_unique<eng::World>();
        world->MakeCurrent();
        // The systems of a headless game run, in its order.
        auto& input = world->AddSystem<eng::InputSystem>();
        input.PlayScript(*tour);
        world->AddSystem<eng::PhysicsSystem>();
        eng::AudioSystem::Install(*world, /*headless=*/true);
        world->AddSystem<eng::TweenSystem>();
        auto& ui = world->AddSystem<eng::UiSystem>(*world);
        input.clickRequested.Subscribe([&ui](const std::string& name) { ui.ClickByName(name); });
        world->AddSystem<eng::RenderSystem>(std::make_unique<eng::NullRenderBackend>());
        GameScenes::Register(*world);
        world->scenes().LoadSceneNow(SceneIndex::kActionPhase);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        long frames = 0;
        while (eng::Time::time() < drive.seconds) {
            world->Frame(kFrame);
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += eng::Time::time();
        frameCount += frames;
        state.PauseTiming();
        // The run is what the script says only if it won the minigame.
        if (DataController* data = DataController::instance)
            minigamesWon +=
                data->gameData.progressData.minigameLevelsCompleted.at(static_cast<std::size_t>(drive.minigameId));
        world.reset();
        SaveSystem::Flush();
        state.ResumeTiming();
    }
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    state.counters["minigames_won"] = minigamesWon;
    state.counters["frame_ms"] = 1000.0 * wall / static_cast<double>(frameCount);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ActionPhase, Tour, Drive{"first-minute.input", nullptr, 36.0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ActionPhase, Race, Drive{"race.input", "race.save.json", 16.0, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ActionPhase, Obstacles, Drive{"obstacles.input", "obstacles.save.json", 16.0, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ActionPhase, Dry, Drive{"dry.input", "dry.save.json", 16.0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
