#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiRect.h"

namespace eng {

// A corner of a UI polygon in the element's own space.
struct UiPoint {
    Vector2 pos;
    Vector2 uv;
    Color color;
};

// A small convex polygon that can be cut by half-planes, carrying texture
// coordinates and colours along: fills and masks are cuts of an element's
// quads. Clipping a convex polygon by a half-plane adds at most one corner.
class UiPolygon {
public:
    static constexpr std::size_t kMaxPoints = 12;

    // A rectangle with a texture rectangle (uv.y is the top of the image at
    // the rectangle's top edge) and one colour.
    static UiPolygon Quad(const UiRect& rect, const UiRect& uv, Color color);

    // A rectangle drawn with an image whose four quarters are its corners:
    // corners of `corner` units, edges and middle stretched from the
    // image's centre lines. Up to nine polygons.
    static std::vector<UiPolygon> NineSlice(const UiRect& rect, float corner, Color color);

    // Keeps the part where dot(normal, p) <= offset.
    void ClipHalfPlane(Vector2 normal, float offset);
    // Keeps the part inside `rect`.
    void ClipRect(const UiRect& rect);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ < 3; }
    const UiPoint& operator[](std::size_t i) const { return points_[i]; }
    void Add(const UiPoint& p);

private:
    std::array<UiPoint, kMaxPoints> points_{};
    std::size_t count_ = 0;
};

}  // namespace eng
