/*
 * Builds textured quads and cuts them by half-planes. Each cut walks the outline into a fresh
 * polygon that then replaces the old one, so cuts can be chained. New corners interpolate
 * position, uv and colour together, which keeps the image in place as its edges are trimmed.
 */
#include "engine/ui/UiPolygon.h"

namespace eng {

namespace {

UiPoint Mix(const UiPoint& p, const UiPoint& q, float t) {
    return {p.pos + (q.pos - p.pos) * t, p.uv + (q.uv - p.uv) * t, Color::Lerp(p.color, q.color, t)};
}

}  // namespace

UiPolygon UiPolygon::Quad(const UiRect& r, const UiRect& uv, Color color) {
    UiPolygon p;
    p.Add({{r.x, r.y}, {uv.x, uv.yMax()}, color});
    p.Add({{r.xMax(), r.y}, {uv.xMax(), uv.yMax()}, color});
    p.Add({{r.xMax(), r.yMax()}, {uv.xMax(), uv.y}, color});
    p.Add({{r.x, r.yMax()}, {uv.x, uv.y}, color});
    return p;
}

void UiPolygon::Add(const UiPoint& p) {
    if (count_ < kMaxPoints) points_[count_++] = p;
}

void UiPolygon::ClipHalfPlane(Vector2 normal, float offset) {
    UiPolygon out;
    for (std::size_t i = 0; i < count_; ++i) {
        const UiPoint& a = points_[i];
        const UiPoint& b = points_[(i + 1) % count_];
        float da = normal.x * a.pos.x + normal.y * a.pos.y - offset;
        float db = normal.x * b.pos.x + normal.y * b.pos.y - offset;
        if (da <= 0.0f) out.Add(a);
        // Strict signs leave a corner lying exactly on the line to the test above, so it is added
        // once. With da = -1 and db = 3, t is 0.25.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.Add(Mix(a, b, da / (da - db)));
    }
    *this = out;
}

void UiPolygon::ClipRect(const UiRect& rect) {
    ClipHalfPlane({-1, 0}, -rect.x);
    ClipHalfPlane({1, 0}, rect.xMax());
    ClipHalfPlane({0, -1}, -rect.y);
    ClipHalfPlane({0, 1}, rect.yMax());
}

}  // namespace eng
