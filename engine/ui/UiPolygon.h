#pragma once

#include <array>
#include <cstddef>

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
    // A quad cut by the few half-planes of a fill or mask stays well below.
    static constexpr std::size_t kMaxPoints = 8;

    // A rectangle with a texture rectangle (uv.y is the top of the image at
    // the rectangle's top edge) and one colour.
    static UiPolygon Quad(const UiRect& rect, const UiRect& uv, Color color);

    // A rectangle drawn with an image whose four quarters are its corners:
    // corners of `corner` units, edges and middle stretched from the
    // image's centre lines. Calls `fn` with each of up to nine polygons.
    template <class Fn>
    static void NineSlice(const UiRect& r, float corner, Color color, Fn fn) {
        const float xs[4] = {r.x, r.x + corner, r.xMax() - corner, r.xMax()};
        const float ys[4] = {r.y, r.y + corner, r.yMax() - corner, r.yMax()};
        const float us[4] = {0.0f, 0.5f, 0.5f, 1.0f};
        const float vs[4] = {1.0f, 0.5f, 0.5f, 0.0f};  // image rows run top down
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    fn(Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                            {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, color));
    }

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
