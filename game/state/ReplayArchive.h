#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"

#include "game/state/ReplayFile.h"

// The replays folder in the data folder, "replays/": one file per run,
// "run-<yyyymmdd>-<hhmmss>-<n>.replay" by the local time it ended, the
// last kKept runs kept and older ones removed (other files there are left
// alone).
class ReplayArchive {
public:
    static constexpr int kKept = 10;

    static std::string Folder();
    // Writes the run as a new file, atomically, and makes room; returns
    // its path, or empty with the reason in `error` (the folder or the
    // file cannot be written).
    static std::string Keep(const ReplayFile& replay, std::string& error);
    // The kept runs' files, oldest first.
    static std::vector<std::string> List();

    // A kept run as the garage lists it: read, or the reason it cannot be.
    struct Entry {
        std::string path;
        std::optional<ReplayFile> replay;
        std::string error;
    };
    // Every kept run, newest first, each file read (a damaged one is
    // logged as a warning with its fault).
    static std::vector<Entry> Runs();
};
