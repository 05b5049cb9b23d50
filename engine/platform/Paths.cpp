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

}  // namespace

std::string Paths::DefaultDataDir(const char* xdgDataHome, const char* home, const std::string& program) {
    if (xdgDataHome && xdgDataHome[0] == '/') return WithoutTrailingSlash(xdgDataHome) + "/" + program;
    if (home && home[0] != '\0') return WithoutTrailingSlash(home) + "/.local/share/" + program;
    return "./" + program;
}

void Paths::Configure(std::string program, std::string dataDir) {
    Settings().program = std::move(program);
    Settings().dataDir = WithoutTrailingSlash(std::move(dataDir));
}

std::string Paths::persistentDataPath() {
    const PathSettings& s = Settings();
    if (!s.dataDir.empty()) return s.dataDir;
    const std::string program = s.program.empty() ? ExecutableName() : s.program;
    return DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), program);
}

}  // namespace eng
