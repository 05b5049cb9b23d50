#include "engine/render/RgbaImage.h"

#include "engine/core/Log.h"

// The writer's functions stay private to this file so that another user of
// the same single-header library cannot collide with them.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

bool RgbaImage::WritePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Cannot write an empty image to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Cannot write the image file " + path);
        return false;
    }
    return true;
}

}  // namespace eng
