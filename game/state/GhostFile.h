#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/GhostPath.h"

// The best run of one race course, as its file in the data folder,
// "ghosts/race-<course>.ghost": its time, the moments it passed each
// ring, the car that set it and the car's path, which the next race on
// the course shows as its ghost.
//
// The file is JSON with a format name, a version and a checksum like a
// replay's. A file that is no regular file or is larger than kMaxBytes,
// is cut short, is of another version, does not match its checksum or
// holds a path that does not add up is refused with the reason.
class GhostFile {
public:
    static constexpr const char* kFormat = "boostfield-ghost";
    static constexpr int kVersion = 1;
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    // Three minutes of steps: more than any race's clock gives.
    static constexpr std::size_t kMaxSteps = 9000;

    int course = 0;
    std::string car;     // the car's template, as the arena names it ("Rocket Car", "Hatch", ...)
    std::string wheels;  // the wheels' template, empty for the car's own
    double seconds = 0.0;
    std::vector<double> rings;  // race time as each ring was passed; the last is `seconds`
    double step = 0.02;         // race seconds between the path's poses
    GhostPath path;

    // "<data dir>/ghosts/race-<course>.ghost".
    static std::string PathOf(int course);
    static std::string FileName(int course);

    std::string ToText() const;
    static std::optional<GhostFile> Parse(std::string_view text, std::string& error);
    // None with an empty `error` when there is no file (no best yet).
    static std::optional<GhostFile> Read(const std::string& path, std::string& error);
};
