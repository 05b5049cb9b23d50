#pragma once

#include <string>
#include <vector>

namespace eng {

// Where the program keeps its files. The persistent data folder is the one
// a launch option chose, or else the platform default for the program:
// $XDG_DATA_HOME/<program> when XDG_DATA_HOME is an absolute path (a
// relative one is ignored, as the XDG rules ask), else
// $HOME/.local/share/<program>, and the working folder when neither is
// known. The program name defaults to the executable's file name. The
// configuration folder (settings) follows the same rules with
// $XDG_CONFIG_HOME and $HOME/.config; settings never go under data, nor
// saves under configuration.
class Paths {
public:
    // The default data folder for `program` from these environment values
    // (either may be null); pure, so tests can feed it any environment.
    static std::string DefaultDataDir(const char* xdgDataHome, const char* home, const std::string& program);
    static std::string DefaultConfigDir(const char* xdgConfigHome, const char* home, const std::string& program);

    // Fixes the program name and, when `dataDir` is not empty, the data
    // folder (the --data-dir option). Call before the first file access.
    static void Configure(std::string program, std::string dataDir);
    // Moves the data folder for the rest of the run (a replay plays in a
    // folder of its own, then the player's comes back).
    static void SetDataDir(std::string dataDir);
    // The persistent data folder, without a trailing slash.
    static std::string persistentDataPath();
    // The configuration folder, without a trailing slash.
    static std::string configPath();

    // The read-only assets: the folder given here (the --assets option),
    // else the first of <exe dir>/../share/<program>/assets (an installed
    // tree) and <exe dir>/../assets (the build tree) that exists, so that
    // the game runs from wherever it is installed or built. Without either,
    // the installed location is named (and the caller's read reports it).
    static void SetAssetsDir(std::string dir);
    static std::string assetsPath();
    // The candidates above for an executable in `exeDir`; pure, for tests.
    static std::vector<std::string> AssetCandidates(const std::string& exeDir, const std::string& program);
};

}  // namespace eng
