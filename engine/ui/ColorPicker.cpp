/*
 * Keeps the choice twice, as an RGB colour and as HSV, because greys and black do not determine
 * every HSV component. Pointer picks and key steps edit a copy of the HSV and pass it to SetHsv,
 * which derives the colour; SetColor works the other way round. Both raise the event only when the
 * RGB colour differs. Hit testing and drawing share the split made by AreasOf, so a marker lands
 * where the pointer picked.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

namespace {

constexpr float kMarkerSize = 26.0f;  // canvas units
constexpr float kHueMarkerHeight = 10.0f;
// Twenty key presses cross the square or the bar.
constexpr float kKeyStep = 0.05f;
constexpr float kFrameGap = 4.0f;

Color Pure(float hue) { return ColorPicker::HsvToRgb({hue, 1.0f, 1.0f}); }

}  // namespace

Color ColorPicker::HsvToRgb(Hsv hsv, float alpha) {
    float h = hsv.h - std::floor(hsv.h), s = Mathf::Clamp01(hsv.s), v = Mathf::Clamp01(hsv.v);
    float sector = h * 6.0f;
    // A tiny negative hue can round to exactly 1 after the floor is taken off, making the sector
    // 6; the remainder brings it back to 0, which is red.
    int i = static_cast<int>(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // Each sector holds one channel at v, one at p and ramps the third. Hue 0.5 at full s and v
    // gives sector 3, f 0, p 0 and q 1, so case 3 returns (0, 1, 1), cyan.
    switch (i) {
        case 0: return {v, t, p, alpha};
        case 1: return {q, v, p, alpha};
        case 2: return {p, v, t, alpha};
        case 3: return {p, q, v, alpha};
        case 4: return {t, p, v, alpha};
        default: return {v, p, q, alpha};
    }
}

ColorPicker::Hsv ColorPicker::RgbToHsv(Color c, Hsv previous) {
    float r = Mathf::Clamp01(c.r), g = Mathf::Clamp01(c.g), b = Mathf::Clamp01(c.b);
    float hi = std::max({r, g, b}), lo = std::min({r, g, b}), range = hi - lo;
    Hsv out{previous.h, previous.s, hi};
    // Black keeps both the previous hue and saturation, and leaving here avoids dividing by zero.
    if (hi <= 0.0f) return out;
    out.s = range / hi;
    // A grey has saturation 0 but no hue of its own, so the previous one stays.
    if (range <= 0.0f) return out;
    float h = hi == r ? (g - b) / range : hi == g ? 2.0f + (b - r) / range : 4.0f + (r - g) / range;
    // Taking off the floor folds negative hues into range: (1, 0, 0.5) gives h -0.5, then -0.083,
    // then about 0.917.
    out.h = h / 6.0f - std::floor(h / 6.0f);
    return out;
}

void ColorPicker::SetColor(Color c) {
    // The HSV is refreshed even when the colour is unchanged. The colour itself is stored as
    // given, without a trip through HSV that could round it.
    hsv_ = RgbToHsv(c, hsv_);
    if (c == color_) return;
    color_ = c;
    onColorChanged.Invoke(color_);
}

void ColorPicker::SetHsv(Hsv hsv) {
    hsv_ = {hsv.h - std::floor(hsv.h), Mathf::Clamp01(hsv.s), Mathf::Clamp01(hsv.v)};
    Color next = HsvToRgb(hsv_, color_.a);
    // The markers may move without an event: turning the hue of a grey changes hsv_ but gives the
    // same RGB colour.
    if (next == color_) return;
    color_ = next;
    onColorChanged.Invoke(color_);
}

void ColorPicker::OnSubmit() {
    adjusting_ = adjusting_ == Part::None ? Part::Square : adjusting_ == Part::Square ? Part::HueBar : Part::None;
}

bool ColorPicker::OnCancel() {
    // Returning false lets EventSystem::Cancel raise its own onCancel.
    if (adjusting_ == Part::None) return false;
    adjusting_ = Part::None;
    return true;
}

bool ColorPicker::OnMove(MoveDirection d) {
    // Outside an adjustment the move is declined, so EventSystem::Navigate can go to a neighbour.
    if (adjusting_ == Part::None) return false;
    bool up = d == MoveDirection::Up, down = d == MoveDirection::Down;
    Hsv next = hsv_;
    if (adjusting_ == Part::HueBar) {
        // The hue is not clamped here because SetHsv wraps it: 0.98 plus a step becomes 0.03.
        next.h += up ? kKeyStep : down ? -kKeyStep : 0.0f;
    } else {
        next.s = Mathf::Clamp01(next.s + (d == MoveDirection::Right  ? kKeyStep
                                          : d == MoveDirection::Left ? -kKeyStep
                                                                     : 0.0f));
        next.v = Mathf::Clamp01(next.v + (up ? kKeyStep : down ? -kKeyStep : 0.0f));
    }
    SetHsv(next);
    // The move counts as used even when nothing changed, at an edge of the square or sideways on
    // the bar, so the selection cannot leave during an adjustment.
    return true;
}

ColorPicker::Areas ColorPicker::AreasOf(const UiRect& r) const {
    // With the default fractions a picker 300 wide has a bar of 36, a gap of 12 and a square of
    // 252. Should the fractions add up to more than 1, the square shrinks to zero width instead of
    // going negative.
    float bar = r.width * Mathf::Clamp01(hueBarWidth), space = r.width * Mathf::Clamp01(gap);
    float squareWidth = std::max(0.0f, r.width - bar - space);
    return {{r.x, r.y, squareWidth, r.height}, {r.xMax() - bar, r.y, bar, r.height}};
}

void ColorPicker::OnPointerDown(Vector2 windowPos) {
    UiLayout l = RectTransform::LayoutOf(gameObject());
    Areas a = AreasOf(l.rect);
    Vector2 local = l.toScreen.inverse().Apply(windowPos);
    // The bar also takes presses up to a quarter of its width to its left: 9 of the 12 gap units
    // in a picker 300 wide. The part is chosen once, before PickAt reads it, so a drag that strays
    // over the other part keeps adjusting the first.
    dragging_ = local.x >= a.hueBar.x - a.hueBar.width * 0.25f ? Part::HueBar : Part::Square;
    PickAt(windowPos);
}

void ColorPicker::OnDrag(Vector2 windowPos) {
    if (dragging_ != Part::None) PickAt(windowPos);
}

void ColorPicker::PickAt(Vector2 windowPos) {
    // The layout is looked up on each pick, so a drag stays right if the picker moves or resizes
    // meanwhile.
    UiLayout l = RectTransform::LayoutOf(gameObject());
    if (!l.valid) return;
    Areas a = AreasOf(l.rect);
    Vector2 local = l.toScreen.inverse().Apply(windowPos);
    Hsv next = hsv_;
    if (dragging_ == Part::HueBar) {
        // Kept short of 1 so the top of the bar reads as red just below a
        // full turn rather than wrapping to the bottom's red.
        next.h = std::min(Mathf::Clamp01((local.y - a.hueBar.y) / std::max(a.hueBar.height, 1e-6f)), 0.9999f);
    } else {
        // The tiny lower bound on the size prevents a division by zero in a collapsed square;
        // clamping pins a drag beyond an edge to that edge.
        next.s = Mathf::Clamp01((local.x - a.square.x) / std::max(a.square.width, 1e-6f));
        next.v = Mathf::Clamp01((local.y - a.square.y) / std::max(a.square.height, 1e-6f));
    }
    SetHsv(next);
}

void ColorPicker::Populate(UiMeshBuilder& builder, const UiLayout& layout) {
    Selectable::Populate(builder, layout);  // the focus frame
    Areas a = AreasOf(layout.rect);
    // Bilinear vertex colours reproduce the square exactly: the top edge
    // runs from white to the pure hue, and value scales it down to black.
    UiPolygon square;
    const UiRect& q = a.square;
    square.Add({{q.x, q.y}, {}, Color::black()});
    square.Add({{q.xMax(), q.y}, {}, Color::black()});
    square.Add({{q.xMax(), q.yMax()}, {}, Pure(hsv_.h)});
    square.Add({{q.x, q.yMax()}, {}, Color::white()});
    builder.AddPolygon(nullptr, square);

    const UiRect& bar = a.hueBar;
    // Between neighbouring sixths of the hue circle only one channel changes, and linearly, so six
    // bands of blended vertex colours suffice. Band 1 runs from yellow to green as red falls; the
    // top of band 5 is hue 1, which wraps to red.
    for (int i = 0; i < 6; ++i) {
        float y0 = bar.y + bar.height * static_cast<float>(i) / 6.0f,
              y1 = bar.y + bar.height * static_cast<float>(i + 1) / 6.0f;
        UiPolygon band;
        band.Add({{bar.x, y0}, {}, Pure(static_cast<float>(i) / 6.0f)});
        band.Add({{bar.xMax(), y0}, {}, Pure(static_cast<float>(i) / 6.0f)});
        band.Add({{bar.xMax(), y1}, {}, Pure(static_cast<float>(i + 1) / 6.0f)});
        band.Add({{bar.x, y1}, {}, Pure(static_cast<float>(i + 1) / 6.0f)});
        builder.AddPolygon(nullptr, band);
    }

    // Markers: a ring at the choice on the square and a frame across the
    // bar at the hue, dark on light colours and light on dark ones.
    Color marker = hsv_.v > 0.6f && hsv_.s < 0.5f ? Color(0.1f, 0.1f, 0.1f, 1) : Color::white();
    Vector2 at{q.x + q.width * hsv_.s, q.y + q.height * hsv_.v};
    builder.AddQuad(builder.sprites().ImageFor(Sprite::RingOf(0.25f)),
                    {at.x - kMarkerSize * 0.5f, at.y - kMarkerSize * 0.5f, kMarkerSize, kMarkerSize}, {0, 0, 1, 1},
                    marker);
    float hueY = bar.y + bar.height * hsv_.h;
    UiRect frame{bar.x - 3.0f, hueY - kHueMarkerHeight * 0.5f, bar.width + 6.0f, kHueMarkerHeight};
    const UiImage* frameImage = builder.sprites().ImageFor(Sprite::Frame(4.0f, 2.0f));
    UiPolygon::NineSlice(frame, 4.0f, Color::white(), [&](const UiPolygon& p) { builder.AddPolygon(frameImage, p); });

    if (adjusting_ == Part::None) return;
    const UiRect& part = adjusting_ == Part::Square ? q : bar;
    UiRect around{part.x - kFrameGap, part.y - kFrameGap, part.width + 2 * kFrameGap, part.height + 2 * kFrameGap};
    UiPolygon::NineSlice(around, 4.0f, outlineColor, [&](const UiPolygon& p) { builder.AddPolygon(frameImage, p); });
}

}  // namespace eng
