/*
 * Covers text from bytes to pixels: UTF-8 decoding, glyph lookup, measuring and fitting lines,
 * glyph quads in the draw list, and the atlas that holds glyph images. Layout is measured in
 * canvas units while drawing works in screen pixels, so the drawing test converts by the canvas
 * scale. The atlas and font loading tests need no UI fixture and call their classes directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "UiFixture.h"

using namespace eng;

TEST(UiText, WidthOfAKnownStringIsPositiveAndGrowsWithSize) {
    UiFixture f;
    auto& text = f.Box("Label").AddComponent<Text>();
    text.SetText("Boostfield 1234");
    float last = 0.0f, at24 = 0.0f;
    for (float size : {12.0f, 24.0f, 48.0f}) {
        text.fontSize = size;
        float width = text.preferredWidth();
        EXPECT_GT(width, last) << size;
        if (size == 24.0f) at24 = width;
        last = width;
    }
    EXPECT_NEAR(last / at24, 2.0f, 0.02f) << "layout scales with the em size";
    // The size is still 48 from the loop's last pass, so only the style differs from the width
    // held in last.
    text.fontStyle = Font::Style::Regular;
    EXPECT_LT(text.preferredWidth(), last) << "regular is narrower than bold";
    text.SetText("");
    EXPECT_EQ(text.preferredWidth(), 0.0f);
}

TEST(UiText, SpanishAccentsHaveTheirOwnGlyphsAndBadBytesShowAReplacement) {
    const Font* font = Font::Get(Font::Style::Bold);
    ASSERT_NE(font, nullptr);
    // Glyph index 0 is the font's slot for missing characters, so a nonzero index means a real
    // glyph.
    for (char32_t c : Utf8::Decode("áéíóúñÑü¿¡"))
        EXPECT_NE(font->GlyphIndex(c), 0) << "code point " << static_cast<int>(c);
    EXPECT_EQ(Utf8::Decode("a\xC3"), (std::u32string{U'a', 0xFFFD})) << "truncated sequence";
    // C0 AF is a two-byte spelling of the slash, which UTF-8 forbids; the pair gives one
    // replacement character and the plain slash after it survives.
    EXPECT_EQ(Utf8::Decode("\xC0\xAF/"), (std::u32string{0xFFFD, U'/'})) << "overlong slash";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("Año ñandú")), "Año ñandú");
    EXPECT_EQ(Utf8::DropLast("dú"), 1u);
}

TEST(UiText, WrapsInsideItsRectAndBestFitShrinksToFit) {
    UiFixture f;
    GameObject& box = f.Box("Label", nullptr, {0, 0}, {300, 200});
    auto& text = box.AddComponent<Text>();
    text.fontSize = 40;
    text.SetText("No hay suficientes monedas para jugar");
    UiRect rect = box.GetComponent<RectTransform>()->rect();

    TextLayout::Result wrapped = text.Layout(rect);
    EXPECT_GT(wrapped.lines, 1);
    EXPECT_LE(wrapped.width, rect.width);

    text.wrap = false;
    text.bestFit = true;
    text.minSize = 8;
    text.maxSize = 60;
    // At 40 the text is too wide for one line of 300 units, as it had to wrap above, so best fit
    // must settle below 40.
    float size = text.ResolvedSize(rect);
    EXPECT_LT(size, 40.0f);
    EXPECT_GE(size, 8.0f);
    EXPECT_LE(text.Layout(rect).width, rect.width + 0.01f);
    text.fontSize = size + 1;
    text.bestFit = false;
    EXPECT_GT(text.Layout(rect).width, rect.width) << "one size up no longer fits";
}

TEST(UiText, GlyphsAreDrawnFromTheAtlasAtScreenSize) {
    UiFixture f(1280, 720);
    auto& text = f.Box("Label", nullptr, {0, 0}, {600, 100}).AddComponent<Text>();
    text.SetText("x 25");
    text.SetColor({1, 0.8f, 0.2f, 1});
    const UiDrawList& list = f.ui.Build(1280, 720);
    ASSERT_EQ(list.vertices.size(), 3u * 4u) << "three glyphs with pixels; the space has none";
    ASSERT_EQ(list.images.size(), 1u);
    const UiImage& atlas = *list.images[0];
    int covered = 0;
    // Starts at 3 and steps by 4 to read only the alpha byte of each RGBA pixel.
    for (std::size_t i = 3; i < atlas.rgba.size(); i += 4) covered += atlas.rgba[i] > 0;
    EXPECT_GT(covered, 50);
    // Centred on the screen, as wide on screen as its layout says.
    float minX = 1e9f, maxX = -1e9f;
    for (const UiVertex& v : list.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    float scale = 2.0f / 3.0f;
    EXPECT_NEAR((minX + maxX) * 0.5f, 640.0f, 4.0f);
    EXPECT_NEAR(maxX - minX, text.preferredWidth() * scale, 4.0f);

    text.shadowColor = {0, 0, 0, 0.5f};
    text.shadowOffset = {3, -3};
    const UiDrawList& shadowed = f.ui.Build(1280, 720);
    // Vertices 0 to 11 are the shadow and 12 to 23 the text, so 0 and 12 are the same corner. An
    // alpha of 0.5 is 127.5 of 255, rounded to 128, and 3 units are 2 pixels at this scale.
    ASSERT_EQ(shadowed.vertices.size(), 2u * 3u * 4u) << "a shadow copy of each glyph, drawn first";
    EXPECT_EQ(shadowed.vertices[0].rgba >> 24, 128u);
    EXPECT_NEAR(shadowed.vertices[0].x - shadowed.vertices[12].x, 3 * scale, 1e-3f);
    EXPECT_NEAR(shadowed.vertices[0].y - shadowed.vertices[12].y, 3 * scale, 1e-3f) << "down on screen";
}

// Glyphs that find no room come back null, and the atlas stays full until the next frame begins.
// Starting over then raises the image version, so the old one has to be read beforehand.
TEST(UiText, AFullAtlasSkipsGlyphsForAFrameThenStartsOver) {
    const Font* font = Font::Get(Font::Style::Regular);
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas(64);
    int drawn = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c) drawn += atlas.Find(*font, font->GlyphIndex(c), 24) != nullptr;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 26) << "a 64 pixel atlas cannot hold the alphabet at 24 pixels";
    std::uint32_t version = atlas.image().version;
    EXPECT_EQ(atlas.Find(*font, font->GlyphIndex(U'Z'), 24), nullptr) << "nothing more this frame";

    atlas.BeginFrame();
    EXPECT_GT(atlas.image().version, version) << "the renderer sees the new image";
    const GlyphAtlas::Glyph* z = atlas.Find(*font, font->GlyphIndex(U'Z'), 24);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->uv.x, 0.0f) << "packed from the start again";
}

// The capture has to exist before the loads to hear them. A missing path and a readable file of
// the wrong kind must give the same message, hence a count of two.
TEST(UiText, AnUnreadableFontIsLoggedAndYieldsNothing) {
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::Load(BF_SOURCE_DIR "/CMakeLists.txt"), nullptr) << "a file that is not a font";
    EXPECT_EQ(log.CountContaining("Cannot read the font"), 2);
}
