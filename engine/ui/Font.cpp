/*
 * Loads TrueType files through stb_truetype and answers glyph metrics and coverage bitmaps from
 * them. Get loads a style on first use and hands out the same font from then on; callers map a
 * code point to a glyph index with GlyphIndex and pass that index to the other methods. Metrics
 * are stored in font units and scaled on each call, so one face serves all sizes.
 */
#include "engine/ui/Font.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace eng {

struct Font::Face {
    // The font info keeps pointers into these bytes, so they must live as long as it does and must
    // not be resized after loading.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // The size is the height of the em square in pixels, not the distance from ascent to descent.
    float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

Font::Font(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because deleting the face needs its complete type.
Font::~Font() = default;

namespace {

// The font travels with the assets (an installed game needs no system
// font); the system's copy serves a tree without one.
std::string FontPath(const std::string& file) {
    const std::string shipped = Paths::assetsPath() + "/fonts/" + file;
    std::error_code ec;
    // The error code overload reports a missing path as false instead of throwing.
    return std::filesystem::is_regular_file(shipped, ec) ? shipped : "/usr/share/fonts/truetype/dejavu/" + file;
}

}  // namespace

const Font* Font::Get(Style style) {
    static std::unique_ptr<Font> regular, bold;
    static std::once_flag regularOnce, boldOnce;
    if (style == Style::Bold) {
        // Runs once even when loading fails, so a missing file is logged a single time and later
        // calls return null without trying again. It also makes the first use from several threads
        // load one copy.
        std::call_once(boldOnce, [] { bold = Load(FontPath("DejaVuSans-Bold.ttf")); });
        return bold.get();
    }
    std::call_once(regularOnce, [] { regular = Load(FontPath("DejaVuSans.ttf")); });
    return regular.get();
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the data empty, and -1 sends it down the same error path
    // as a file that is not a font.
    int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Error("Cannot read the font " + path + "; its text will not be drawn");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

int Font::GlyphIndex(char32_t codePoint) const {
    // Glyph 0, the font's missing-glyph shape, comes back for a character the font lacks.
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
}

float Font::Ascent(float size) const { return static_cast<float>(face_->ascent) * face_->Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(face_->descent) * face_->Scale(size); }

float Font::LineHeight(float size) const {
    // Descent is normally negative, as it lies below the baseline, so subtracting it adds its
    // depth.
    return static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * face_->Scale(size);
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * face_->Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left, right)) * face_->Scale(size);
}

GlyphBitmap Font::Rasterise(int glyph, int pixelSize) const {
    GlyphBitmap out;
    float scale = face_->Scale(static_cast<float>(pixelSize));
    int x1 = 0, y1 = 0;
    // The box is relative to the glyph's origin on the baseline with y growing downwards, so y0 is
    // negative for whatever rises above it.
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &out.x0, &out.y0, &x1, &y1);
    out.width = x1 - out.x0;
    out.height = y1 - out.y0;
    // A space has an empty box; it gets no bitmap, and its width comes from Advance alone.
    if (out.width <= 0 || out.height <= 0) return {};
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    // The second width is the row stride: rows are packed without padding, one byte per pixel.
    stbtt_MakeGlyphBitmap(&face_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

}  // namespace eng
