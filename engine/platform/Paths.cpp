#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

struct PathSettings {
    std::string program;
    std::string dataDir;
};

PathSettings& Settings() {
    static PathSettings settings;
    return settings;
}

std::string ExecutableName() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || exe.filename().empty() ? std::string("game") : exe.filename().string();
}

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
    Settings().dataDir = WithoutTrailingSlash(std::move(dataDir));
}

std::string Paths::persistentDataPath() {
    const PathSettings& s = Settings();
    if (!s.dataDir.empty()) return s.dataDir;
    return DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ProgramName());
}

std::string Paths::configPath() {
    return DefaultConfigDir(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ProgramName());
}

}  // namespace eng
