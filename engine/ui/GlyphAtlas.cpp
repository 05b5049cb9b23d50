/*
 * Caches rasterised glyphs in one square image. Find looks a glyph up by font, index and pixel
 * size, and on a miss rasterises it, has Reserve pick a place and copies the coverage into alpha.
 * A failed Reserve sets full_, which refuses new glyphs until BeginFrame resets the atlas, while
 * those already cached are still found. The reset drops the entries, so pointers from Find must
 * not be kept across BeginFrame.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace eng {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
}

GlyphAtlas::GlyphAtlas(int size) {
    image_.width = image_.height = size;
    Reset();
}

void GlyphAtlas::Reset() {
    image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 0);
    for (std::size_t i = 0; i < image_.rgba.size(); i += 4)
        image_.rgba[i] = image_.rgba[i + 1] = image_.rgba[i + 2] = 255;
    ++image_.version;
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::BeginFrame() {
    if (full_) Reset();
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    // A glyph that would cross the right edge opens a new shelf below the tallest glyph of the
    // current one: at shelfX_ 1000 in a 1024 image, a width of 30 wraps.
    if (shelfX_ + w > image_.width) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (w > image_.width || shelfY_ + h > image_.height) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const Font& font, int glyph, int pixelSize) {
    auto key = std::make_tuple(&font, glyph, pixelSize);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.width > 0 ? &it->second : nullptr;
    if (full_) return nullptr;

    GlyphBitmap bitmap = font.Rasterise(glyph, pixelSize);
    Glyph entry;
    if (bitmap.width > 0) {
        int x = 0, y = 0;
        if (!Reserve(bitmap.width + kPadding, bitmap.height + kPadding, x, y)) {
            full_ = true;
            return nullptr;
        }
        for (int row = 0; row < bitmap.height; ++row)
            for (int col = 0; col < bitmap.width; ++col)
                image_.rgba[(static_cast<std::size_t>(y + row) * image_.width + x + col) * 4 + 3] =
                    bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + col];
        ++image_.version;
        auto size = static_cast<float>(image_.width);
        entry = {{x / size, y / size, bitmap.width / size, bitmap.height / size},
                 bitmap.width,
                 bitmap.height,
                 bitmap.x0,
                 bitmap.y0};
    }
    // Glyphs without pixels are stored too, with width 0, so a space is rasterised only once. Map
    // nodes do not move, so earlier pointers survive this insert.
    auto [it, inserted] = glyphs_.emplace(key, entry);
    return it->second.width > 0 ? &it->second : nullptr;
}

}  // namespace eng
