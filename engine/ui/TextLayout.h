#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace eng {

class Font;

// Lays text out in a rectangle (UI space, y up): lines broken at newlines
// and, when wrapping, at the last space that fits (inside a word only when
// the word alone is too long), each line aligned, the block placed by the
// anchor. Text may overflow its rectangle; best fit is the caller's choice
// of size.
class TextLayout {
public:
    struct Settings {
        const Font* font = nullptr;
        float size = 32.0f;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool wrap = true;
        float lineSpacing = 1.0f;
    };
    struct Placed {
        int glyph;
        float x;         // pen position
        float baseline;  // y of the baseline
    };
    struct Result {
        std::vector<Placed> glyphs;
        float width = 0.0f;   // of the widest line
        float height = 0.0f;  // from the first line's ascent to the last one's descent
        int lines = 0;
        // The pen after the last character, where a caret goes, and the
        // line's extent above and below its baseline.
        float endX = 0.0f;
        float endBaseline = 0.0f;
        float ascent = 0.0f;
        float descent = 0.0f;
    };

    static Result Lay(std::u32string_view text, const Settings& settings, const UiRect& rect);
    // The largest whole size from `minSize` to `maxSize` whose layout fits
    // `rect`; `minSize` when none does.
    static float BestFitSize(std::u32string_view text, Settings settings, const UiRect& rect, int minSize, int maxSize);
};

}  // namespace eng
