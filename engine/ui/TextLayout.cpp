/*
 * Lay measures the text, splits it at newlines, breaks each paragraph into lines and then places
 * the glyphs line by line from the top of the block. Lines are index ranges into the original
 * text, and Measurer keeps one glyph per character so the same index serves both. BestFitSize
 * repeats the whole layout at different sizes.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace eng {

namespace {

struct Line {
    std::size_t begin, end;
    float width;
};

class Measurer {
public:
    Measurer(std::u32string_view text, const TextLayout::Settings& s) : font_(*s.font), size_(s.size) {
        glyphs_.reserve(text.size());
        // The -1 only holds the newline's place so that indices match the text; paragraph ranges
        // leave newlines out, so it is never measured.
        for (char32_t c : text) glyphs_.push_back(c == U'\n' ? -1 : font_.GlyphIndex(c));
    }
    int glyph(std::size_t i) const { return glyphs_[i]; }
    std::size_t count() const { return glyphs_.size(); }
    // Advance of glyph i after glyph i - 1 of the same line.
    float Step(std::size_t i, std::size_t lineBegin) const {
        float advance = font_.Advance(glyphs_[i], size_);
        return i > lineBegin ? advance + font_.Kerning(glyphs_[i - 1], glyphs_[i], size_) : advance;
    }
    float Width(std::size_t begin, std::size_t end) const {
        float w = 0.0f;
        for (std::size_t i = begin; i < end; ++i) w += Step(i, begin);
        return w;
    }

private:
    const Font& font_;
    float size_;
    std::vector<int> glyphs_;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

void BreakParagraph(std::u32string_view text, const Measurer& m, std::size_t begin, std::size_t end, bool wrap,
                    float maxWidth, std::vector<Line>& lines) {
    std::size_t start = begin, lastSpace = std::string_view::npos;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        float step = m.Step(i, start);
        // Spaces never force a break and may hang past the edge. Requiring i > start puts at least
        // one character on each line, so even a tiny width makes progress.
        if (wrap && i > start && !IsSpace(text[i]) && width + step > maxWidth) {
            // The space broken at belongs to neither line. With characters 10 wide and a limit of
            // 50, "ab cdef" overflows at "e": the line "ab" is stored, and the next starts at "c"
            // with width 20 before "e" is added.
            std::size_t cut = lastSpace != std::string_view::npos ? lastSpace : i;
            lines.push_back({start, cut, m.Width(start, cut)});
            start = lastSpace != std::string_view::npos ? lastSpace + 1 : i;
            lastSpace = std::string_view::npos;
            width = m.Width(start, i);
            // Measured again because the character may now begin its line and lose its kerning.
            step = m.Step(i, start);
        }
        if (IsSpace(text[i])) lastSpace = i;
        width += step;
    }
    std::size_t trimmed = end;
    while (trimmed > start && IsSpace(text[trimmed - 1])) --trimmed;
    // The range keeps trailing spaces so the pen moves past them, but the width leaves them out so
    // they do not shift alignment. An empty paragraph still adds a line of width 0.
    lines.push_back({start, end, m.Width(start, trimmed)});
}

float LineX(const Line& line, const UiRect& rect, TextAnchor a) {
    // Relies on TextAnchor listing three columns per row: LowerCenter is 7, giving column 1 here
    // and row 2 in BlockTop.
    int column = static_cast<int>(a) % 3;
    if (column == 0) return rect.x;
    // A line wider than the rectangle spills equally on both sides.
    if (column == 1) return rect.x + (rect.width - line.width) * 0.5f;
    return rect.xMax() - line.width;
}

float BlockTop(float blockHeight, const UiRect& rect, TextAnchor a) {
    int row = static_cast<int>(a) / 3;
    if (row == 0) return rect.yMax();
    if (row == 1) return rect.center().y + blockHeight * 0.5f;
    return rect.y + blockHeight;
}

}  // namespace

TextLayout::Result TextLayout::Lay(std::u32string_view text, const Settings& s, const UiRect& rect) {
    Result out;
    if (!s.font || s.size <= 0.0f) return out;
    Measurer m(text, s);
    std::vector<Line> lines;
    // The end is tested after a paragraph is added, so empty text yields one line and "a" followed
    // by a newline yields two, giving a caret a place to stand.
    for (std::size_t begin = 0;;) {
        std::size_t end = std::min(text.find(U'\n', begin), text.size());
        BreakParagraph(text, m, begin, end, s.wrap, rect.width, lines);
        if (end >= text.size()) break;
        begin = end + 1;
    }
    float ascent = s.font->Ascent(s.size), descent = s.font->Descent(s.size);
    float step = s.font->LineHeight(s.size) * s.lineSpacing;
    out.lines = static_cast<int>(lines.size());
    // Descent is negative below the baseline. Ascent 24, descent -6 and step 36 over three lines
    // give 30 + 72 = 102.
    out.height = ascent - descent + step * static_cast<float>(out.lines - 1);
    float top = BlockTop(out.height, rect, s.alignment);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        out.width = std::max(out.width, lines[l].width);
        float x = LineX(lines[l], rect, s.alignment);
        float baseline = top - ascent - step * static_cast<float>(l);
        for (std::size_t i = lines[l].begin; i < lines[l].end; ++i) {
            float advance = m.Step(i, lines[l].begin);
            // Step includes the kerning, so it is recovered here to shift the glyph itself and not
            // just the pen after it.
            float kern = i > lines[l].begin ? advance - s.font->Advance(m.glyph(i), s.size) : 0.0f;
            out.glyphs.push_back({m.glyph(i), x + kern, baseline});
            x += advance;
        }
        // Overwritten for each line, so the last line's end remains.
        out.endX = x;
        out.endBaseline = baseline;
    }
    out.ascent = ascent;
    out.descent = descent;
    return out;
}

float TextLayout::BestFitSize(std::u32string_view text, Settings s, const UiRect& rect, int minSize, int maxSize) {
    // Absorbs rounding error when text fits exactly.
    constexpr float kSlack = 0.01f;
    int lo = std::max(1, minSize), hi = std::max(lo, maxSize), best = lo;
    // A binary search, which assumes that sizes below a fitting one fit too. For 10 to 40 it tries
    // 25 first and needs at most five layouts; `best` stays at the lower bound if none fits.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        s.size = static_cast<float>(mid);
        Result r = Lay(text, s, rect);
        if (r.width <= rect.width + kSlack && r.height <= rect.height + kSlack) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return static_cast<float>(best);
}

}  // namespace eng
