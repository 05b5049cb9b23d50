// Frame time while cloud saves are written over WebDAV: a local server
// (tests/support/WebDavTestServer.h), lighttpd's mod_webdav (argument 0)
// or Apache's mod_dav (argument 1, whose entity tags are weak within a
// second of a write), serves the saved game, and a frame
// loop pumps the games services while one open-and-commit of a real-sized
// record follows the other, as a player saving on every purchase would
// cause. Reports the main thread's work per frame (pump, replies, new
// requests): its worst and 99th percentile (worst_frame_us, p99_frame_us),
// beside how long one commit takes on the network (commit_ms), which no
// frame may wait for, and the conflict copies the writes left (none is
// right: every write is this machine's own). Skipped when the server is not
// installed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/WebDavGamesServices.h"
#include "tests/support/WebDavTestServer.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A record the size of a player's save with five cars.
std::vector<std::uint8_t> Record() { return std::vector<std::uint8_t>(6000, 'x'); }

void BM_FrameDuringCloudWrites(benchmark::State& state) {
    const auto kind = static_cast<WebDavTestServer::Kind>(state.range(0));
    state.SetLabel(WebDavTestServer::Name(kind));
    if (const std::string why = WebDavTestServer::Missing(kind); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    eng::Log::SetConsole(false);
    const fs::path root = fs::temp_directory_path() / ("bf-bench-cloud-" + std::to_string(::getpid()));
    std::vector<double> frames;
    int commits = 0;
    int failed = 0;
    double networkSeconds = 0;
    std::size_t conflictCopies = 0;
    {
        WebDavTestServer server(root, kind);
        eng::WebDavGamesServices services(server.folderUrl(), {WebDavTestServer::kUser, WebDavTestServer::kPassword});
        services.Authenticate({});
        while (services.pendingRequests() > 0) services.Pump();
        for (auto _ : state) {
            bool writing = false;
            Clock::time_point started;
            const auto end = Clock::now() + std::chrono::seconds(2);
            while (Clock::now() < end) {
                const auto frameStart = Clock::now();
                services.Pump();
                if (!writing) {
                    writing = true;
                    started = Clock::now();
                    services.OpenWithAutomaticConflictResolution(
                        "MyGameSave", [&](auto, const eng::SavedGameMetadata& game) {
                            services.CommitUpdate(game, {}, Record(), [&](auto status, const eng::SavedGameMetadata&) {
                                networkSeconds += std::chrono::duration<double>(Clock::now() - started).count();
                                ++commits;
                                failed += status != eng::SavedGameRequestStatus::Success;
                                writing = false;
                            });
                        });
                }
                frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        while (services.pendingRequests() > 0) services.Pump();
        std::error_code ec;
        for (const auto& copy : fs::directory_iterator(server.folder() / "conflicts", ec))
            conflictCopies += copy.exists();
    }
    fs::remove_all(root);
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["commits"] = commits;
    state.counters["failed_commits"] = failed;
    state.counters["conflict_copies"] = static_cast<double>(conflictCopies);
    state.counters["worst_frame_us"] = frames.empty() ? 0 : frames.back();
    state.counters["p99_frame_us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["commit_ms"] = commits ? networkSeconds * 1000 / commits : 0;
}
BENCHMARK(BM_FrameDuringCloudWrites)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
