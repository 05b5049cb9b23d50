// Cost of the music on the audio thread: one block of 1024 samples (23.2
// ms of sound at 44.1 kHz) mixed by the music player from the arena's real
// theme, with its base layer alone, with every layer, and in the worst
// moment the game makes: every layer, a crossfade from the garage's theme,
// a sting and a layer entering at once. `core_percent` is the block's time
// as a share of the sound it makes, the part of one core the stream thread
// needs; `worst_block_us` is the slowest block met, which a layer entering
// would show as a hitch. BM_MakeTheme is the one-off cost of rendering a theme
// from its score, paid on a thread of its own at start-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/audio/MusicPlayer.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/audio/MusicScore.h"
#include "game/audio/MusicThemes.h"

namespace {

constexpr std::size_t kBlock = 1024;

void Setup(eng::MusicPlayer& player, int moment) {
    if (moment == 2) player.Play(MusicThemes::Theme("garage"), 0.0f);
    player.Play(MusicThemes::Theme("arena"), moment == 2 ? 1000.0f : 0.0f);
    for (std::size_t l = 1; l < 4 && moment > 0; ++l) player.SetLayer(l, true);
    if (moment == 2) player.PlaySting(MusicThemes::Sting("won"), 0.2f);
}

void BM_MusicBlock(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::MusicPlayer player(MusicThemes::kSampleRate);
    Setup(player, static_cast<int>(state.range(0)));
    std::vector<float> block(kBlock);
    const auto sting = MusicThemes::Sting("won");
    double worst = 0.0;
    std::size_t blocks = 0;
    for (auto _ : state) {
        // The worst moment also has the lead coming and going every few
        // beats and a sting always playing.
        if (state.range(0) == 2 && !player.stingPlaying()) player.PlaySting(sting, 0.2f);
        if (state.range(0) == 2 && ++blocks % 64 == 0) player.SetLayer(2, blocks % 128 == 0);
        const auto begun = std::chrono::steady_clock::now();
        player.Render(block);
        worst = std::max(worst,
                         std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begun).count());
        benchmark::DoNotOptimize(block.data());
    }
    const double blockSeconds = static_cast<double>(kBlock) / MusicThemes::kSampleRate;
    state.counters["block_us"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1e6,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["core_percent"] = benchmark::Counter(static_cast<double>(state.iterations()) * blockSeconds / 100.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["worst_block_us"] = worst;
}
// 0: the base layer alone; 1: every layer; 2: every layer, a crossfade, a
// sting and a layer entering and leaving.
BENCHMARK(BM_MusicBlock)->Arg(0)->Arg(1)->Arg(2)->MinTime(1.0);

void BM_MakeTheme(benchmark::State& state) {
    eng::Log::SetConsole(false);
    std::string error;
    const auto score = MusicScore::Load(eng::Paths::assetsPath() + "/music/arena.json", error);
    if (!score) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(score->RenderTrack("arena", MusicThemes::kSampleRate));
}
BENCHMARK(BM_MakeTheme)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
