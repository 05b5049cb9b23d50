/*
 * Loads a whole file into memory in one bounded binary read, checking the path's type before
 * opening it, and explains each failure in `error`.
 */
#include "engine/input/InputFile.h"

#include <filesystem>
#include <fstream>

namespace eng {

std::optional<std::string> InputFile::Read(const std::string& path, std::size_t maxBytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + (std::filesystem::exists(path, ec) ? ": is not a regular file" : ": cannot be opened");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    // Asking for one byte beyond the limit tells a file of exactly maxBytes, which passes, from a
    // longer one, which fills the extra byte and is refused below.
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
        error = path + ": is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    return text;
}

}  // namespace eng
