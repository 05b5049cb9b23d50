/*
 * Stores finished runs as text files and hands them back for a list. Keep names a file by the
 * local second, writes it, then lists the folder to delete the oldest. List reads the folder
 * afresh on each call and sorts by name, which stands in for time, so both the deletion and the
 * newest-first order of Runs rest on the fixed-width names that Stamp and FreeName build.
 */
#include "game/state/ReplayArchive.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

namespace {

bool IsReplay(const fs::path& file) {
    return file.filename().string().rfind("run-", 0) == 0 && file.extension() == ".replay";
}

// The fields are zero-padded, so text order is time order: 3 January 2027 at 16:45:07 gives
// "20270103-164507".
std::string Stamp(eng::WallClock::LocalTime moment) {
    const auto day = std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{moment - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02lld%02lld%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

// A run that ends in the same second as the one before it takes the next
// number, so no file is replaced and the names still sort by time.
std::string FreeName(const fs::path& folder, const std::string& stamp) {
    for (int n = 0;; ++n) {
        char name[96];
        std::snprintf(name, sizeof name, "run-%s-%03d.replay", stamp.c_str(), n);
        std::error_code ec;
        // With an error code, exists answers false when it fails, so the loop still ends and the
        // failure is left to the write that follows.
        if (!fs::exists(folder / name, ec)) return (folder / name).string();
    }
}

}  // namespace

std::string ReplayArchive::Folder() { return eng::Paths::persistentDataPath() + "/replays"; }

std::vector<std::string> ReplayArchive::List() {
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(Folder(), ec))
        if (entry.is_regular_file(ec) && IsReplay(entry.path())) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReplayArchive::Keep(const ReplayFile& replay, std::string& error) {
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    if (ec) {
        error = "cannot create " + Folder() + ": " + ec.message();
        return {};
    }
    const std::string path = FreeName(Folder(), Stamp(eng::WallClock::Now()));
    if (!eng::AtomicFile::Write(path, replay.ToText(), error)) return {};
    const std::vector<std::string> kept = List();
    // With 12 files and kKept at 10 this removes indexes 0 and 1. Adding to i, instead of
    // subtracting from the unsigned size, keeps a folder of fewer than ten from wrapping round. A
    // failed removal does not fail Keep, as the run is already written.
    for (std::size_t i = 0; i + kKept < kept.size(); ++i) fs::remove(kept[i], ec);
    return path;
}

std::vector<ReplayArchive::Entry> ReplayArchive::Runs() {
    std::vector<std::string> files = List();
    std::reverse(files.begin(), files.end());
    std::vector<Entry> runs;
    for (std::string& file : files) {
        Entry entry{std::move(file), std::nullopt, {}};
        entry.replay = ReplayFile::Read(entry.path, entry.error);
        if (!entry.replay) eng::Log::Warning("Replay " + entry.path + " cannot be played: " + entry.error);
        runs.push_back(std::move(entry));
    }
    return runs;
}
