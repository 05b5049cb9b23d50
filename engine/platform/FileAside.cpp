/*
 * Both ways of keeping a file take their target from NameFor, then either rename the original or
 * write the given bytes through AtomicFile. The chosen name is put in `aside` even when the
 * operation fails, so callers must go by the return value.
 */
#include "engine/platform/FileAside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace eng {

std::string FileAside::NameFor(const std::string& path, const std::string& label) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + "." + label + "-" + stamp;
    std::string name = base;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. With
    // the plain name and "-2" both taken, the loop ends on "-3".
    std::error_code ec;
    for (int n = 2; std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found; ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

bool FileAside::Move(const std::string& path, std::string& aside, std::string& error) {
    aside = NameFor(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (!ec) return true;
    error = ec.message();
    return false;
}

bool FileAside::Copy(const std::string& path, const std::string& bytes, std::string& aside, std::string& error) {
    return Copy(path, "corrupt", bytes, aside, error);
}

bool FileAside::Copy(const std::string& path, const std::string& label, const std::string& bytes, std::string& aside,
                     std::string& error) {
    aside = NameFor(path, label);
    return AtomicFile::Write(aside, bytes, error);
}

}  // namespace eng
