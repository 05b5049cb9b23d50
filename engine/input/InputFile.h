#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace eng {

// Reads the input layer's files (action assets, binding overrides, input
// scripts) whole: regular files only, so a folder, a device that never
// ends or a pipe is refused instead of hanging or exhausting memory, and
// up to a size. None on failure, with "<path>: <reason>" in `error`.
class InputFile {
public:
    static std::optional<std::string> Read(const std::string& path, std::size_t maxBytes, std::string& error);
};

}  // namespace eng
