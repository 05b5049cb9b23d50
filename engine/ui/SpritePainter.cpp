/*
 * Draws discs, rings and icons by sampling distance functions once per pixel. Small builders
 * return closures that give the distance from a point to a shape's edge; layers pair such a
 * closure with a grey or mark it as a cut, and Paint blends them in list order into an RGBA image.
 * Order therefore matters: a later layer covers or cuts what earlier ones left.
 */
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace eng {

namespace {

// Signed distance fields in icon space (-1..1, y up): negative inside.
using Field = std::function<float(Vector2)>;

float Dot(Vector2 p, Vector2 q) { return p.x * q.x + p.y * q.y; }

Field Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return (p - c).magnitude() - r; };
}

// The radius r runs along the middle of the band, so the ring reaches width / 2 to either side of
// it: 0.68 with width 0.1 covers 0.63 to 0.73.
Field Annulus(Vector2 c, float r, float width) {
    return [=](Vector2 p) { return std::fabs((p - c).magnitude() - r) - width * 0.5f; };
}

// Rounding does not enlarge the box: the half size is first reduced by the radius and the distance
// then lowered by it, so the sides stay at `half`. The radius should not exceed the smaller half
// size.
Field Box(Vector2 c, Vector2 half, float round = 0.0f) {
    return [=](Vector2 p) {
        Vector2 q{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}

// Measures to the nearest point of the segment a-b, found by projecting p and clamping to the
// ends, which makes the ends round. The two points must differ, or the projection divides zero by
// zero.
Field Capsule(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) {
        Vector2 pa = p - a, ba = b - a;
        float h = Mathf::Clamp01(Dot(pa, ba) / Dot(ba, ba));
        return (pa - ba * h).magnitude() - r;
    };
}

// Exact distance to a simple polygon, the sign from the crossing count.
Field Polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
        // Distances stay squared until the return, so one square root serves the whole polygon. At
        // least one vertex is needed here, and neighbouring vertices must differ.
        float d = Dot(p - v[0], p - v[0]);
        bool inside = false;
        // j trails i by one and starts at the last vertex, which brings in the closing edge.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            Vector2 e = v[j] - v[i], w = p - v[i];
            Vector2 b = w - e * Mathf::Clamp01(Dot(w, e) / Dot(e, e));
            d = std::min(d, Dot(b, b));
            // Comparing both ends with the same strict test counts a vertex level with p once, not
            // twice. It also skips horizontal edges, so the division below never has a zero
            // divisor.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}

Field Union(Field f, Field g) {
    return [=](Vector2 p) { return std::min(f(p), g(p)); };
}

// A layer paints its shape in a grey over what lies below, or cuts a hole.
struct Layer {
    Field field;
    float grey = 1.0f;
    bool cut = false;
};

UiImage Paint(int size, const std::vector<Layer>& layers) {
    UiImage image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    image.version = 1;
    // Icon space is 2 units wide, so a pixel of a 128 image measures 0.015625.
    float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre. Rows run downwards while icon space has y up, so row
            // 0 is the top.
            Vector2 p{(x + 0.5f) * pixel - 1.0f, 1.0f - (y + 0.5f) * pixel};
            float alpha = 0.0f, grey = 1.0f;
            for (const Layer& layer : layers) {
                // Turns distance into coverage over a one-pixel ramp: an edge through the pixel's
                // centre gives 0.5, half a pixel inside gives 1, half a pixel outside gives 0.
                float cover = Mathf::Clamp01(0.5f - layer.field(p) / pixel);
                if (layer.cut) {
                    alpha *= 1.0f - cover;
                    continue;
                }
                // Standard "over" blending with the grey not premultiplied, hence the division by
                // the new alpha. A 0.72 layer covering half of an opaque 1.0 pixel gives 0.86.
                // When nothing covers the pixel the division is skipped and the grey stays as it
                // was.
                float out = cover + alpha * (1.0f - cover);
                if (out > 0.0f) grey = (layer.grey * cover + grey * alpha * (1.0f - cover)) / out;
                alpha = out;
            }
            std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            auto g = static_cast<std::uint8_t>(std::lround(grey * 255.0f));
            px[0] = px[1] = px[2] = g;
            px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return image;
}

std::vector<Layer> IconLayers(Sprite::Icon icon) {
    using I = Sprite::Icon;
    switch (icon) {
        case I::None: return {};
        case I::Coin:
            return {{Circle({0, 0}, 0.94f), 1.0f},
                    {Annulus({0, 0}, 0.68f, 0.1f), 0.72f},
                    {Box({0, 0}, {0.12f, 0.36f}, 0.06f), 0.8f}};
        case I::Gem:
            // The first polygon is the whole outline; the next two repaint the upper band lighter
            // and the lower right facet darker, so the lower left keeps 0.82.
            return {{Polygon({{-0.5f, 0.6f}, {0.5f, 0.6f}, {0.92f, 0.15f}, {0.0f, -0.9f}, {-0.92f, 0.15f}}), 0.82f},
                    {Polygon({{-0.5f, 0.6f}, {0.5f, 0.6f}, {0.92f, 0.15f}, {-0.92f, 0.15f}}), 1.0f},
                    {Polygon({{0.0f, 0.15f}, {0.92f, 0.15f}, {0.0f, -0.9f}}), 0.66f}};
        case I::Arrow:
            return {
                {Union(Box({-0.35f, 0.0f}, {0.5f, 0.2f}), Polygon({{0.05f, 0.62f}, {0.92f, 0.0f}, {0.05f, -0.62f}})),
                 1.0f}};
        case I::Camera:
            return {{Union(Box({0.0f, -0.12f}, {0.88f, 0.56f}, 0.16f), Box({0.0f, 0.5f}, {0.32f, 0.2f}, 0.06f)), 1.0f},
                    {Circle({0.0f, -0.12f}, 0.4f), 1.0f, true},
                    {Circle({0.0f, -0.12f}, 0.25f), 1.0f}};
        case I::Lock:
            return {{Union(Annulus({0.0f, 0.22f}, 0.4f, 0.16f), Box({0.0f, -0.38f}, {0.66f, 0.5f}, 0.1f)), 1.0f},
                    {Box({0.0f, 0.0f}, {0.3f, 0.2f}), 1.0f, true},
                    {Box({0.0f, -0.38f}, {0.66f, 0.5f}, 0.1f), 1.0f},
                    {Union(Circle({0.0f, -0.28f}, 0.14f), Box({0.0f, -0.5f}, {0.06f, 0.2f})), 1.0f, true}};
        case I::Check:
            return {{Union(Capsule({-0.66f, 0.02f}, {-0.2f, -0.46f}, 0.15f),
                           Capsule({-0.2f, -0.46f}, {0.7f, 0.56f}, 0.15f)),
                     1.0f}};
        case I::Play: return {{Polygon({{-0.5f, 0.72f}, {0.78f, 0.0f}, {-0.5f, -0.72f}}), 1.0f}};
        case I::Star: {
            std::vector<Vector2> points;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting straight up and alternating outer and
                // inner radius. The shift puts the top tip at y = 0.9.
                float a = Mathf::PI * 0.5f + static_cast<float>(i) * Mathf::PI / 5.0f;
                float r = i % 2 == 0 ? 0.95f : 0.4f;
                points.push_back({r * std::cos(a), r * std::sin(a) - 0.05f});
            }
            return {{Polygon(points), 1.0f}};
        }
        case I::Plus: return {{Union(Box({0, 0}, {0.2f, 0.8f}, 0.08f), Box({0, 0}, {0.8f, 0.2f}, 0.08f)), 1.0f}};
        case I::Cross:
            return {{Union(Capsule({-0.62f, -0.62f}, {0.62f, 0.62f}, 0.16f),
                           Capsule({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.16f)),
                     1.0f}};
        case I::Bolt:
            return {{Polygon({{0.2f, 0.95f},
                              {-0.55f, -0.1f},
                              {-0.05f, -0.1f},
                              {-0.25f, -0.95f},
                              {0.55f, 0.15f},
                              {0.05f, 0.15f}}),
                     1.0f}};
        case I::Flame:
            // An outer tongue of flame with a paler core.
            return {{Polygon({{0.0f, 0.95f},
                              {0.38f, 0.38f},
                              {0.6f, -0.2f},
                              {0.44f, -0.68f},
                              {0.0f, -0.92f},
                              {-0.44f, -0.68f},
                              {-0.6f, -0.2f},
                              {-0.3f, 0.2f}}),
                     0.8f},
                    {Polygon({{0.05f, 0.3f}, {0.3f, -0.3f}, {0.0f, -0.75f}, {-0.3f, -0.3f}}), 1.0f}};
    }
    return {};
}

}  // namespace

UiImage SpritePainter::Disc(int size) { return Paint(size, {{Circle({0, 0}, 1.0f), 1.0f}}); }

UiImage SpritePainter::Ring(int size, float innerFraction) {
    float inner = Mathf::Clamp01(innerFraction);
    // Keeps the outer edge at radius 1 whatever the hole: 0.75 gives a middle radius of 0.875 and
    // a width of 0.25, so the band runs from 0.75 to 1.
    return Paint(size, {{Annulus({0, 0}, (1.0f + inner) * 0.5f, 1.0f - inner), 1.0f}});
}

UiImage SpritePainter::IconImage(int size, Sprite::Icon icon) { return Paint(size, IconLayers(icon)); }

}  // namespace eng
