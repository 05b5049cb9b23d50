#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA8 pixels, row 0 at the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Writes a PNG; false (and a logged error) when the file cannot be written.
    bool WritePng(const std::string& path) const;
};

}  // namespace eng
