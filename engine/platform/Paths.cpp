/*
 * Works out the data, configuration and asset folders from one process-wide PathSettings, the
 * environment and the executable's location. Configure, SetDataDir and SetAssetsDir fill in the
 * settings, and the getters fall back to defaults where a field is empty. Results are not cached,
 * so a change shows at the next call, while strings already returned keep the old folder.
 */
#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

// An empty field means that nothing was chosen and the default applies.
struct PathSettings {
    std::string program;
    std::string dataDir;
    std::string assetsDir;
};

PathSettings& Settings() {
    // Built on first use, so it is ready even for code that runs during static initialisation.
    static PathSettings settings;
    return settings;
}

std::filesystem::path Executable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

// Gives "game" when the executable's link cannot be read, so the program folder still has a name.
std::string ExecutableName() {
    const std::filesystem::path exe = Executable();
    return exe.filename().empty() ? std::string("game") : exe.filename().string();
}

// "/data//" becomes "/data", while the root "/" is kept as it is.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An XDG base folder when it is absolute (a relative one is ignored, as
// the XDG rules ask), else the folder below the home, else the working one.
std::string BaseFolder(const char* xdgValue, const char* home, const char* belowHome, const std::string& program) {
    if (xdgValue && xdgValue[0] == '/') return WithoutTrailingSlash(xdgValue) + "/" + program;
    if (home && home[0] != '\0') return WithoutTrailingSlash(home) + belowHome + program;
    return "./" + program;
}

std::string ProgramName() {
    const std::string& program = Settings().program;
    return program.empty() ? ExecutableName() : program;
}

}  // namespace

std::string Paths::DefaultDataDir(const char* xdgDataHome, const char* home, const std::string& program) {
    return BaseFolder(xdgDataHome, home, "/.local/share/", program);
}

std::string Paths::DefaultConfigDir(const char* xdgConfigHome, const char* home, const std::string& program) {
    return BaseFolder(xdgConfigHome, home, "/.config/", program);
}

void Paths::Configure(std::string program, std::string dataDir) {
    Settings().program = std::move(program);
    // An empty folder stays empty here, which selects the default again.
    Settings().dataDir = WithoutTrailingSlash(std::move(dataDir));
}

void Paths::SetDataDir(std::string dataDir) { Settings().dataDir = WithoutTrailingSlash(std::move(dataDir)); }

std::string Paths::persistentDataPath() {
    const PathSettings& s = Settings();
    if (!s.dataDir.empty()) return s.dataDir;
    return DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ProgramName());
}

std::vector<std::string> Paths::AssetCandidates(const std::string& exeDir, const std::string& program) {
    // For "/opt/game/bin" this is "/opt/game". The parent is taken from the text alone, without
    // touching the disk.
    const std::filesystem::path up = std::filesystem::path(exeDir).parent_path();
    return {(up / "share" / program / "assets").string(), (up / "assets").string()};
}

void Paths::SetAssetsDir(std::string dir) { Settings().assetsDir = WithoutTrailingSlash(std::move(dir)); }

std::string Paths::assetsPath() {
    if (!Settings().assetsDir.empty()) return Settings().assetsDir;
    const auto candidates = AssetCandidates(Executable().parent_path().string(), ProgramName());
    std::error_code ec;
    for (const std::string& folder : candidates)
        if (std::filesystem::is_directory(folder, ec)) return folder;
    return candidates.front();
}

std::string Paths::configPath() {
    return DefaultConfigDir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ProgramName());
}

}  // namespace eng
