// Frame-loop cost of the engine's object model: one frame over N objects
// whose component has an empty Update, reported per object.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

struct EmptyUpdate : eng::Component {
    void Update() override {}
};

void BM_FrameEmptyObjects(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateGameObject("Object").AddComponent<EmptyUpdate>();
    world.Frame(1 / 60.0f);
    for (auto _ : state) world.Frame(1 / 60.0f);
    // Seconds per object per frame; printed with an SI prefix ("5.3n" is 5.3 ns).
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameEmptyObjects)->Arg(1000)->Arg(10000);

BENCHMARK_MAIN();
