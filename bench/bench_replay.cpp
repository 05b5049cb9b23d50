// What keeping a replay costs: the recording of one physics step's input
// (target: under 1 % of the car's physics step, which bench_physics
// measures), and the size of a minute of recorded input, played from the
// first-minute tour's script.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"

namespace {

// A state as a player's: a few keys, a pad with its sticks; a key changes
// every 25 steps (twice a second), as often as the tour's script changes.
void BM_RecordOneStep(benchmark::State& state) {
    eng::InputState s;
    s.keyboard.Set(eng::Key::N, true);
    s.gamepads.emplace_back().leftStick = {0.3f, 0.7f};
    eng::InputRecording recording;
    long step = 0;
    for (auto _ : state) {
        if (++step % 25 == 0) s.keyboard.Set(eng::Key::D, !s.keyboard.IsDown(eng::Key::D));
        recording.Add(s);
        benchmark::DoNotOptimize(recording);
    }
    state.counters["changes"] = static_cast<double>(recording.changes());
}
BENCHMARK(BM_RecordOneStep);

// The tour's input over its first minute, recorded step by step as the
// game records it, and the bytes it takes in a replay file.
void BM_MinuteOfTheTour(benchmark::State& state) {
    eng::Log::SetConsole(false);
    std::string error;
    const auto script = eng::InputScript::Load(eng::Paths::assetsPath() + "/scripts/first-minute.input", error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        eng::World world;
        auto& input = world.AddSystem<eng::InputSystem>();
        input.PlayScript(*script);
        eng::InputRecording recording;
        input.Record(&recording);
        world.Run(60.0f, 1.0f / 60.0f);
        bytes = recording.ToJson().dump().size();
    }
    state.counters["input_bytes_per_minute"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MinuteOfTheTour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
