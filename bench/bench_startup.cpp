// The start-up with a connection, headless, from loading the start-up
// scene to the end of the garage's first frame: the probe answered by a
// local server, sign-in and the cloud load and merge on a cloud folder in
// a temporary directory, consent already given, the local ad adapter.
// Frames run back to back at 1/60 s of game time, so the start-up's 2 s
// pause and its 1 s fade cost only the CPU of their frames, not their
// length: what is left is what a player would wait on top of them.
// Reported: the wall time until every service has reported (services_ms),
// and until the garage's first frame has ended (total_ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/GamesServicesFactory.h"
#include "engine/services/GamesServicesSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartupScene.h"
#include "game/startup/AdsController.h"
#include "game/startup/InitializationManager.h"
#include "game/state/SaveSystem.h"
#include "game/state/SceneIndex.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.0f / 60.0f;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

void StartupToGarage(benchmark::State& state) {
    eng::Log::SetConsole(false);
    LocalHttpServer probe;
    StartupScene::probe = {probe.url("/ok"), false};
    eng::SettingsStore::Shared().SetString("adsConsent", "personalised");
    const auto root = std::filesystem::temp_directory_path() / "bf-bench-startup";
    double services = 0.0, total = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        eng::Paths::Configure("boostfield", root.string());
        SaveSystem::ResetSavePath();
        AdsController::initializationStarted = false;
        {
            eng::World world;
            world.MakeCurrent();
            world.AddSystem<eng::PhysicsSystem>();
            eng::AudioSystem::Install(world, /*headless=*/true);
            world.AddSystem<eng::TweenSystem>();
            world.AddSystem<eng::UiSystem>(world);
            eng::GamesServicesSystem::Install(
                world, eng::GamesServicesFactory::Create((root / "cloud").string(), "", eng::SettingsStore::Shared()));
            GameScenes::Register(world);
            const auto start = Clock::now();
            world.scenes().LoadSceneNow(SceneIndex::kStartup);
            eng::Handle<InitializationManager> manager = world.FindFirst<InitializationManager>();
            double ready = 0.0;
            while (world.scenes().activeSceneIndex() != SceneIndex::kGarage) {
                world.Frame(kStep);
                if (ready == 0.0 && manager && manager->isAdsReady) ready = Ms(start);
            }
            world.Frame(kStep);
            total += Ms(start);
            services += ready;
            SaveSystem::Flush();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["services_ms"] = services / n;
    state.counters["total_ms"] = total / n;
    std::filesystem::remove_all(root);
}

}  // namespace

BENCHMARK(StartupToGarage)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
