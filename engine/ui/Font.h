#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A coverage bitmap of one glyph and where it sits: `x0`, `y0` is its top
// left corner relative to the pen on the baseline, in pixels, y down.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int x0 = 0;
    int y0 = 0;
    std::vector<unsigned char> coverage;
};

// A TrueType face read with stb_truetype. Sizes are em sizes: a font size
// of 32 makes the em square 32 units tall. The two faces the UI uses load
// once per process from fonts-dejavu-core; a face that cannot be read is
// logged once and reads as null, and text in it draws nothing.
class Font {
public:
    enum class Style { Regular, Bold };

    static const Font* Get(Style style);
    // Null (and an error logged) when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();

    int GlyphIndex(char32_t codePoint) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;
    GlyphBitmap Rasterise(int glyph, int pixelSize) const;

private:
    struct Face;
    explicit Font(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

}  // namespace eng
