#pragma once

#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace eng {

// A text label in DejaVu Sans (bold by default): UTF-8 text, an em size in
// canvas units, alignment in its rectangle, wrapping at its width, and an
// optional best fit that picks the largest size from `minSize` to
// `maxSize` at which the text fits. Glyphs are rasterised at the size they
// have on screen, so labels stay sharp at any window size. Labels let the
// pointer through unless `raycastTarget` is set. The text given is shown
// in the interface's language: translated through the current message
// catalog, and again whenever the catalog changes (a text the catalog
// lacks shows as given).
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    // The text as shown, translated.
    const std::string& text() const;
    // The text as given to SetText, or the pattern given to SetFormat.
    const std::string& source() const { return source_; }
    void SetText(std::string text);
    // A text made of a translated pattern and values, formatted in the
    // current culture: SetFormat("MASTER VOLUME {0}%", 80). A change of
    // language translates the pattern again and keeps the values.
    template <class... Args>
    void SetFormat(std::string pattern, const Args&... args) {
        SetFormatArgs(std::move(pattern), {Culture::Arg(args)...});
    }
    void SetFormatArgs(std::string pattern, std::vector<Culture::Arg> args);
    // Shows `text` as it is, past the catalog: a text the code put together
    // from parts it translated itself.
    void SetLiteral(std::string text);
    // A text put together from a pattern and words, each translated:
    // SetFormatParts("{0} now on {1}", {"Drive", "Right trigger"}). A change
    // of language translates the pattern and every word again.
    void SetFormatParts(std::string pattern, std::vector<std::string> parts);

    float fontSize = 32.0f;
    Font::Style fontStyle = Font::Style::Bold;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    // A drop shadow drawn under the glyphs (off while its alpha is 0), so
    // labels stay readable over a bright scene.
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 shadowOffset{2.0f, -2.0f};
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    // Width and height of the text on one line per paragraph at
    // `fontSize`, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    // The size the label draws at inside `rect` (best fit applied).
    float ResolvedSize(const UiRect& rect) const;
    // The layout inside `rect`; kept until the text, a setting or the
    // rectangle changes, so a label that stays the same costs no layout.
    const TextLayout::Result& Layout(const UiRect& rect) const;

    void Populate(UiMeshBuilder& builder, const UiLayout& layout) override;

private:
    TextLayout::Settings Settings(float size) const;
    void AddGlyphs(UiMeshBuilder& builder, const TextLayout::Result& laid, Vector2 offset, Color color) const;

    struct LayoutKey {
        UiRect rect;
        float fontSize;
        Font::Style fontStyle;
        TextAnchor alignment;
        bool wrap, bestFit;
        float lineSpacing;
        int minSize, maxSize;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey KeyFor(const UiRect& rect) const;

    // Shows the current catalog's translation of the source when the
    // catalog changed since it was last translated.
    void FollowCatalog() const;

    std::string source_;
    std::vector<Culture::Arg> args_;
    bool formatted_ = false;
    bool literal_ = false;
    bool translateArgs_ = false;
    mutable unsigned catalogRevision_ = 0;
    mutable std::string text_;
    mutable std::u32string codePoints_;
    mutable bool cacheValid_ = false;
    mutable LayoutKey cachedKey_{};
    mutable float cachedSize_ = 0.0f;
    mutable TextLayout::Result cached_;
};

}  // namespace eng
