#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"

namespace eng {

// An axis-aligned rectangle by its lower corner and size. In UI space the
// lower corner is the bottom left (y up); in window pixels it is the top
// left (y down): the type does not care, its users say which.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }

    // The overlap of two rectangles; empty (zero size) when they miss.
    static UiRect Intersect(const UiRect& p, const UiRect& q) {
        float x0 = std::max(p.x, q.x), y0 = std::max(p.y, q.y);
        float x1 = std::min(p.xMax(), q.xMax()), y1 = std::min(p.yMax(), q.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace eng
