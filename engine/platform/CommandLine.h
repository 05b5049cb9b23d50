#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// The options of one run of the game, read from its command line.
struct LaunchOptions {
    bool headless = false;
    bool fullscreen = false;
    std::optional<double> seconds;       // stop after this much game clock
    std::string dataDir;                 // empty: the platform default
    std::optional<int> scene;            // start scene for development
    std::string inputScript;
    std::string logFile;
    std::string screenshot;
    std::optional<double> screenshotAt;
    bool offline = false;
    std::optional<unsigned> seed;
    bool help = false;
};

// Parses the command line. Errors (an unknown flag, a missing or malformed
// value) are collected in `errors`; the options read so far stay usable.
class CommandLine {
public:
    static LaunchOptions Parse(const std::vector<std::string>& args, std::vector<std::string>& errors);
    static std::string Usage();
};

}  // namespace eng
