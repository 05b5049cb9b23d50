// One economy operation with its save, as the player's purchases and the
// banked coin series run it: on a new player's record in the real start-up
// scene, into a fresh data folder. Reports the per-call p50, p99 and worst
// time over 1000 calls on the main thread, beside the target for the p99
// (p99_target_us), and how long the writer then takes to have every save
// on the disk (which no frame waits for). Each runs quiet and again with a
// busy thread on every core, as on a loaded machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "game/scenes/GameScenes.h"
#include "game/state/DataController.h"
#include "game/state/SaveSystem.h"
#include "game/state/SceneIndex.h"

namespace {

using Clock = std::chrono::steady_clock;

// The main thread's share of an economy operation must fit well inside a
// frame, on a loaded machine too.
constexpr double kP99TargetMicros = 200.0;

// Spins a thread per core while alive, like the other programs of a busy
// machine.
class BusyMachine {
public:
    explicit BusyMachine(bool on) {
        if (!on) return;
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
    }
    ~BusyMachine() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

std::string FreshDataDir() {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/bf-bench-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data());
}

// Times `operation` once per iteration; `prepare` runs untimed before each.
void TimeOperation(benchmark::State& state, const std::function<void(DataController&)>& prepare,
                   const std::function<void(DataController&)>& operation) {
    eng::Log::SetConsole(false);
    const std::string dir = FreshDataDir();
    eng::Paths::Configure("boostfield", dir);
    SaveSystem::ResetSavePath();
    std::vector<double> micros;
    {
        const BusyMachine load(state.range(0) != 0);
        eng::World world;
        GameScenes::Register(world);
        world.scenes().LoadSceneNow(SceneIndex::kStartup);
        DataController& dc = *DataController::instance;
        for (auto _ : state) {
            prepare(dc);
            const auto start = Clock::now();
            operation(dc);
            micros.push_back(Micros(Clock::now() - start));
        }
        const auto flushStart = Clock::now();
        SaveSystem::Flush();
        state.counters["flush_us"] = Micros(Clock::now() - flushStart);
    }
    std::filesystem::remove_all(dir);
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["p99_target_us"] = kP99TargetMicros;
    state.SetLabel(state.range(0) != 0 ? "under load" : "quiet");
}

void BM_ChangeSoftCurrencyAvailable(benchmark::State& state) {
    TimeOperation(
        state, [](DataController&) {}, [](DataController& dc) { dc.ChangeSoftCurrencyAvailable(25); });
}

// A purchase: the price is paid and the goods granted, in one save.
void BM_BuyPowerUpsBySc(benchmark::State& state) {
    TimeOperation(
        state, [](DataController& dc) { dc.gameData.progressData.softCurrencyAvailable = 2500; },
        [](DataController& dc) { dc.BuyPowerUpsBySc(); });
}

}  // namespace

BENCHMARK(BM_ChangeSoftCurrencyAvailable)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuyPowerUpsBySc)->Arg(0)->Arg(1)->Iterations(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
