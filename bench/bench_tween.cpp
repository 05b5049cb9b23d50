// Cost of the tween system: one frame advancing N tweens that loop
// forever, reported per tween. Value tweens write a float through their
// setter; transform tweens move an object's local position.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

// The counter is a rate of tween updates, inverted, so it reads as seconds per tween. With 1000
// tweens, 2000 iterations taking 0.1 s give 0.1 / 2,000,000 = 50 ns.
void PerTween(benchmark::State& state, int count) {
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TweenValues(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::World world;
    world.AddSystem<eng::TweenSystem>();
    const auto count = static_cast<int>(state.range(0));
    // Sized once, before any tween exists: the getters and setters below hold references to the
    // elements, so the vector must not grow or reallocate while frames run.
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& v : values)
        eng::Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f)
            .SetLoops(eng::Tween::kForever, eng::LoopType::Yoyo);
    // One frame runs before the timed loop, which keeps first-frame work out of the measurement.
    world.Frame(1 / 60.0f);
    for (auto _ : state) world.Frame(1 / 60.0f);
    benchmark::DoNotOptimize(values.data());
    PerTween(state, count);
}

void BM_TweenTransforms(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::World world;
    world.AddSystem<eng::TweenSystem>();
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        eng::Transform& t = world.CreateGameObject("Coin").transform();
        // Each object gets its own endless tween, so no tween finishes and the divisor passed to
        // PerTween stays right for every iteration.
        eng::Tweens::MoveYTo(t, 0.5f, 1.0f)
            .SetEase(eng::Ease::InOutSine)
            .SetLoops(eng::Tween::kForever, eng::LoopType::Yoyo);
    }
    world.Frame(1 / 60.0f);
    for (auto _ : state) world.Frame(1 / 60.0f);
    PerTween(state, count);
}

}  // namespace

BENCHMARK(BM_TweenValues)->Arg(1000);
BENCHMARK(BM_TweenTransforms)->Arg(1000);

BENCHMARK_MAIN();
