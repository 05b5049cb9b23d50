/*
 * Turns an image into polygons for the mesh builder. The fill is expressed as a list of convex
 * pieces, each a set of half-planes. Populate builds the plain quad or the nine-slice parts and
 * clips each of them against each piece, so filling works the same way for both shapes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiPolygon.h"

namespace eng {

namespace {

// Keeps the points whose dot product with `normal` is at most `offset`.
struct HalfPlane {
    Vector2 normal;
    float offset;
};
using Piece = std::vector<HalfPlane>;

// The part of the sector from angle `from` to angle `to` (degrees, at most
// 180 apart) as two half-planes through `centre`.
Piece Sector(Vector2 centre, float from, float to) {
    float lo = std::min(from, to) * Mathf::Deg2Rad, hi = std::max(from, to) * Mathf::Deg2Rad;
    Vector2 u{std::cos(lo), std::sin(lo)}, w{std::cos(hi), std::sin(hi)};
    Vector2 n1{u.y, -u.x}, n2{-w.y, w.x};
    return {{n1, n1.x * centre.x + n1.y * centre.y}, {n2, n2.x * centre.x + n2.y * centre.y}};
}

// Cuts the sweep into steps of at most 90 degrees, because a sector over 180 degrees is not convex
// and cannot be an intersection of half-planes. An amount of 0.6 clockwise is -216 degrees, giving
// steps of -90, -90 and -36.
std::vector<Piece> RadialPieces(const UiRect& r, float amount, int origin, bool clockwise) {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = kStart[std::clamp(origin, 0, 3)];
    float sweep = amount * 360.0f * (clockwise ? -1.0f : 1.0f);
    std::vector<Piece> out;
    for (float done = 0.0f; std::fabs(done) < std::fabs(sweep);) {
        float step = std::clamp(sweep - done, -90.0f, 90.0f);
        out.push_back(Sector(r.center(), start + done, start + done + step));
        done += step;
    }
    return out;
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

void Image::Populate(UiMeshBuilder& builder, const UiLayout& layout) {
    UiRect rect = layout.rect;
    if (preserveProportions && sprite.shape != Sprite::Shape::None) {
        float side = std::min(rect.width, rect.height);
        rect = {rect.center().x - side * 0.5f, rect.center().y - side * 0.5f, side, side};
    }
    const UiImage* image = builder.sprites().ImageFor(sprite);
    float radius = sprite.sliced() ? std::min({sprite.radius, rect.width * 0.5f, rect.height * 0.5f}) : 0.0f;
    // With no radius left there are no corners to slice, so the sprite is drawn as a plain quad
    // without its image.
    if (sprite.sliced() && radius <= 0.0f) image = nullptr;

    // One piece without half-planes clips nothing, so an unfilled or full image is drawn whole.
    std::vector<Piece> pieces{Piece{}};
    if (type == Type::Filled && fillAmount_ < 1.0f) {
        float a = fillAmount_;
        bool fromFar = fillOrigin == 1;
        switch (fillMethod) {
            case FillMethod::Horizontal:
                // For x 100, width 200 and amount 0.25, the right origin keeps x >= 250 and the
                // left one x <= 150. The negated normal and offset turn "at most" into "at least".
                pieces = {fromFar ? Piece{{{-1, 0}, -(rect.xMax() - a * rect.width)}}
                                  : Piece{{{1, 0}, rect.x + a * rect.width}}};
                break;
            case FillMethod::Vertical:
                pieces = {fromFar ? Piece{{{0, -1}, -(rect.yMax() - a * rect.height)}}
                                  : Piece{{{0, 1}, rect.y + a * rect.height}}};
                break;
            case FillMethod::Radial360: pieces = RadialPieces(rect, a, fillOrigin, fillClockwise); break;
        }
        if (a <= 0.0f) pieces.clear();
    }

    auto emit = [&](const UiPolygon& quad) {
        for (const Piece& piece : pieces) {
            UiPolygon poly = quad;
            for (const HalfPlane& h : piece) poly.ClipHalfPlane(h.normal, h.offset);
            builder.AddPolygon(image, poly);
        }
    };
    Color c = drawColor();
    if (radius > 0.0f)
        UiPolygon::NineSlice(rect, radius, c, emit);
    else
        emit(UiPolygon::Quad(rect, {0, 0, 1, 1}, c));
}

}  // namespace eng
