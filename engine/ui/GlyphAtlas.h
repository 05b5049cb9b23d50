#pragma once

#include <map>
#include <tuple>

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Font;

// The glyphs text has drawn, packed on shelves into one UiImage (white,
// coverage in alpha). Glyphs are rasterised on first use at the pixel size
// they appear on screen. When the image is full, the glyphs that do not fit
// are skipped for that frame and the atlas starts over at the next one.
class GlyphAtlas {
public:
    struct Glyph {
        UiRect uv;  // uv.y is the top row
        int width = 0, height = 0;
        int x0 = 0, y0 = 0;  // top left relative to the pen, pixels, y down
    };

    explicit GlyphAtlas(int size = 1024);

    // The glyph at `pixelSize`, or nullptr when it has no pixels (a space)
    // or does not fit this frame.
    const Glyph* Find(const Font& font, int glyph, int pixelSize);
    const UiImage& image() const { return image_; }
    // Called once per frame before drawing.
    void BeginFrame();

private:
    void Reset();
    bool Reserve(int w, int h, int& x, int& y);

    UiImage image_;
    std::map<std::tuple<const Font*, int, int>, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace eng
