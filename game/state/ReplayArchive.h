#pragma once

#include <string>
#include <vector>

#include "engine/core/WallClock.h"

class ReplayFile;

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
};
