#pragma once

#include <optional>
#include <string>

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
