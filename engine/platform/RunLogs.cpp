/*
 * Prepares the path for a new run log: makes the folder, deletes the oldest run logs, then builds
 * a name from the local time and the process id. The log itself is not created here.
 */
#include "engine/platform/RunLogs.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace eng {
namespace {

bool IsRunLog(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.rfind("run-", 0) == 0 && file.extension() == ".log";
}

// The names sort by time, oldest first; the pid only tells apart runs
// started in the same second.
void RemoveOldest(const std::filesystem::path& folder, int keepOthers) {
    std::vector<std::filesystem::path> logs;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && IsRunLog(entry.path())) logs.push_back(entry.path());
    std::sort(logs.begin(), logs.end());
    const std::size_t keep = static_cast<std::size_t>(std::max(keepOthers, 0));
    // Adding keep to i avoids an unsigned wrap-around when there are fewer logs than keep: with 5
    // logs and keep 3, indexes 0 and 1 go; with 2 logs, none. A file that cannot be removed is
    // passed over.
    for (std::size_t i = 0; i + keep < logs.size(); ++i) std::filesystem::remove(logs[i], ec);
}

}  // namespace

std::string RunLogs::Start(const std::string& folder, int keep, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder + ": " + ec.message();
        return {};
    }
    // Leaves one place for the log about to start: a keep of 5 spares 4 old ones.
    RemoveOldest(folder, keep - 1);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return folder + "/run-" + stamp + "-" + std::to_string(::getpid()) + ".log";
}

}  // namespace eng
