/*
 * Turns a label's source into shown text, lays it out and adds its glyph quads to a mesh. The
 * setters store the source and flags, then FollowCatalog rebuilds the text; readers call it too,
 * so a language change is picked up on the next read or draw. Layout and its resolved size are
 * cached, and AddGlyphs reads that cached size, so Layout must run before it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MessageCatalog.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
// Larger glyphs are drawn scaled up from this size rather than filling the
// atlas with a few huge ones.
constexpr int kMaxPixelSize = 160;
}  // namespace

void Text::SetText(std::string text) {
    // The shortcut holds only for a plain text: the same string after SetLiteral or a format call
    // has to be processed again.
    if (!formatted_ && !literal_ && text == source_) return;
    source_ = std::move(text);
    args_.clear();
    formatted_ = literal_ = translateArgs_ = false;
    // A revision that cannot equal the current one makes FollowCatalog translate now instead of
    // returning early.
    catalogRevision_ = MessageCatalog::Revision() - 1;
    FollowCatalog();
}

void Text::SetLiteral(std::string text) {
    source_ = std::move(text);
    args_.clear();
    formatted_ = translateArgs_ = false;
    literal_ = true;
    catalogRevision_ = MessageCatalog::Revision() - 1;
    FollowCatalog();
}

void Text::SetFormatArgs(std::string pattern, std::vector<Culture::Arg> args) {
    source_ = std::move(pattern);
    args_ = std::move(args);
    formatted_ = true;
    literal_ = translateArgs_ = false;
    catalogRevision_ = MessageCatalog::Revision() - 1;
    FollowCatalog();
}

void Text::SetFormatParts(std::string pattern, std::vector<std::string> parts) {
    SetFormatArgs(std::move(pattern), std::vector<Culture::Arg>(parts.begin(), parts.end()));
    // SetFormatArgs clears this flag and has already formatted the words untranslated, so the
    // revision is made stale again for a second pass.
    translateArgs_ = true;
    catalogRevision_ = MessageCatalog::Revision() - 1;
    FollowCatalog();
}

void Text::FollowCatalog() const {
    if (catalogRevision_ == MessageCatalog::Revision()) return;
    catalogRevision_ = MessageCatalog::Revision();
    std::string shown = literal_ ? source_ : MessageCatalog::Tr(source_);
    if (formatted_ && translateArgs_) {
        std::vector<Culture::Arg> words;
        // std::get needs every argument to hold a string; the flag is set only by SetFormatParts,
        // which builds them from strings.
        for (const Culture::Arg& arg : args_) words.emplace_back(MessageCatalog::Tr(std::get<std::string>(arg.value)));
        shown = Culture::Current().FormatArgs(shown, words);
    } else if (formatted_) {
        shown = Culture::Current().FormatArgs(shown, args_);
    }
    // A catalog change that leaves the wording alone keeps the cached layout.
    if (shown == text_) return;
    text_ = std::move(shown);
    codePoints_ = Utf8::Decode(text_);
    cacheValid_ = false;
}

const std::string& Text::text() const {
    FollowCatalog();
    return text_;
}

// The settings are public fields written without a setter, so comparing this key is how a change
// is noticed. A new field that affects layout must be added here.
Text::LayoutKey Text::KeyFor(const UiRect& rect) const {
    return {rect, fontSize, fontStyle, alignment, wrap, bestFit, lineSpacing, minSize, maxSize};
}

TextLayout::Settings Text::Settings(float size) const {
    return {Font::Get(fontStyle), size, alignment, wrap, lineSpacing};
}

float Text::preferredWidth() const {
    FollowCatalog();
    TextLayout::Settings s = Settings(fontSize);
    s.wrap = false;
    return TextLayout::Lay(codePoints_, s, {}).width;
}

float Text::preferredHeight() const {
    FollowCatalog();
    TextLayout::Settings s = Settings(fontSize);
    s.wrap = false;
    return TextLayout::Lay(codePoints_, s, {}).height;
}

float Text::ResolvedSize(const UiRect& rect) const {
    FollowCatalog();
    if (!bestFit) return fontSize;
    return TextLayout::BestFitSize(codePoints_, Settings(fontSize), rect, minSize, maxSize);
}

const TextLayout::Result& Text::Layout(const UiRect& rect) const {
    FollowCatalog();
    LayoutKey key = KeyFor(rect);
    if (!cacheValid_ || !(key == cachedKey_)) {
        cachedSize_ = ResolvedSize(rect);
        cached_ = TextLayout::Lay(codePoints_, Settings(cachedSize_), rect);
        cachedKey_ = key;
        cacheValid_ = true;
    }
    return cached_;
}

void Text::Populate(UiMeshBuilder& builder, const UiLayout& layout) {
    FollowCatalog();
    Color c = drawColor();
    if (!Font::Get(fontStyle) || codePoints_.empty() || c.a <= 0.0f) return;
    const TextLayout::Result& laid = Layout(layout.rect);
    // Drawn first to lie under the text, and faded with it: a shadow alpha of 0.5 on text at 0.4
    // draws at 0.2.
    if (shadowColor.a > 0.0f) AddGlyphs(builder, laid, shadowOffset, shadowColor.WithAlpha(shadowColor.a * c.a));
    AddGlyphs(builder, laid, {}, c);
}

void Text::AddGlyphs(UiMeshBuilder& builder, const TextLayout::Result& laid, Vector2 offset, Color color) const {
    const Font& font = *Font::Get(fontStyle);
    // At size 32 and canvas scale 1.5 glyphs are rasterised at 48 pixels, each 0.667 units wide.
    // Size 200 at scale 1 stops at 160, so each pixel grows to 1.25 units. The lower bound keeps
    // the division below from meeting zero.
    int pixelSize = std::clamp(static_cast<int>(std::lround(cachedSize_ * builder.canvasScale())), 1, kMaxPixelSize);
    float unitsPerPixel = cachedSize_ / static_cast<float>(pixelSize);
    GlyphAtlas& atlas = builder.glyphs();
    for (const TextLayout::Placed& p : laid.glyphs) {
        const GlyphAtlas::Glyph* g = atlas.Find(font, p.glyph, pixelSize);
        if (!g) continue;
        // The glyph's box is measured downwards from the baseline but the canvas has y up, so its
        // bottom edge, y0 + height, is subtracted.
        UiRect quad{p.x + offset.x + static_cast<float>(g->x0) * unitsPerPixel,
                    p.baseline + offset.y - static_cast<float>(g->y0 + g->height) * unitsPerPixel,
                    static_cast<float>(g->width) * unitsPerPixel, static_cast<float>(g->height) * unitsPerPixel};
        builder.AddQuad(&atlas.image(), quad, g->uv, color);
    }
}

}  // namespace eng
