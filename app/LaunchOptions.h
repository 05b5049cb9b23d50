#pragma once

#include <optional>
#include <string>

// The options of one run of the game, read from its command line.
struct LaunchOptions {
    bool headless = false;
    bool fullscreen = false;
    std::optional<double> seconds;  // stop after this much game clock
    std::string dataDir;            // empty: the platform default
    std::optional<int> scene;       // start scene for development
    std::string inputScript;
    std::string replay;  // a recorded run to play back
    std::string logFile;
    std::string screenshot;
    std::optional<double> screenshotAt;
    std::string assetsDir;  // empty: found beside the executable
    bool verbose = false;   // information lines on the terminal too
    bool offline = false;
    std::string probeUrl;  // empty: the settings, else the built-in address
    std::string cloud;     // folder, http(s) URL or "off"; empty: the settings, else DIR/cloud/
    std::optional<unsigned> seed;
    std::optional<float> frameTime;  // headless seconds per frame; none: 1/60
    bool frameTimeJitter = false;    // headless frames of varied length, drawn from the seed
    std::string quality;             // "low" or "high"; empty: the settings, else chosen by the renderer
    struct Size {
        int width, height;
    };
    std::optional<Size> windowSize;  // the window's size when it opens; none: 1280x720
    bool help = false;
};
