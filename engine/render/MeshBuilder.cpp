/*
 * Builds meshes from triangles gathered in a Geometry and handed over by Build. Flat faces go
 * through Tri and Quad, where the order of the corners decides which way a face looks; smooth
 * surfaces go through SmoothGrid, which shares vertices and turns each triangle to match its
 * normals. The wedge and vehicle parts are mostly side profiles given to Prism, and tyre and rim
 * are profiles spun by Lathe. VehicleBody and VehicleGlass work out the same cabin corners
 * separately, so a change to one must be made in the other.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/Mathf.h"

namespace eng {
namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// Collects triangles; flat ones get their own vertices and face normal.
struct Geometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(Vector3 p, Vector3 n, float u = 0.0f, float v = 0.0f) {
        vertices.push_back({p, n, u, v});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // The normal is the cross product of the edges a-b and a-c, so swapping two corners turns the
    // face round. Corners are not shared with neighbours, which keeps edges hard.
    void Tri(Vector3 a, Vector3 b, Vector3 c) {
        const Vector3 n = Vector3::Cross(b - a, c - a);
        if (n.sqrMagnitude() < 1e-12f) return;  // collapsed faces (at a lathe's axis) add nothing
        const Vector3 nn = n.normalized();
        indices.push_back(Add(a, nn, 0, 0));
        indices.push_back(Add(b, nn, 1, 0));
        indices.push_back(Add(c, nn, 1, 1));
    }
    // Corners must go round the outline, as the split runs along a-c. When two neighbouring
    // corners coincide, one half collapses and the other still forms the triangle.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A smooth surface over a (rows+1) x (cols+1) lattice of points with
    // their normals; each triangle is wound so that it faces its normals.
    void SmoothGrid(int rows, int cols, const std::function<void(int, int, Vector3&, Vector3&)>& at) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                Vector3 p, n;
                at(r, c, p, n);
                Add(p, n, static_cast<float>(c) / static_cast<float>(cols),
                    static_cast<float>(r) / static_cast<float>(rows));
            }
        // Each row holds cols + 1 points: with cols = 4, point (1, 2) is base + 7. On closed
        // shapes the extra column repeats the first position with u = 1, so the texture does not
        // run backwards across the seam.
        auto index = [&](int r, int c) { return base + static_cast<std::uint32_t>(r * (cols + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                SmoothTri(index(r, c), index(r + 1, c), index(r + 1, c + 1));
                SmoothTri(index(r, c), index(r + 1, c + 1), index(r, c + 1));
            }
    }
    void SmoothTri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
        if (n.sqrMagnitude() < 1e-12f) return;
        const Vector3 avg = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // A face turned against its summed normals gets two corners swapped, so callers may lay
        // out the lattice in either direction.
        if (Vector3::Dot(n, avg) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    std::shared_ptr<Mesh> Build() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }
};

// A face's up direction must not be parallel to its normal, or the cross product that gives the
// other axis would be zero; hence forward for top and bottom.
Vector3 FaceUp(Vector3 n) { return std::fabs(n.y) > 0.5f ? Vector3::forward() : Vector3::up(); }

float Along(Vector3 size, Vector3 axis) {
    return std::fabs(Vector3::Dot(size, {std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)})) * 0.5f;
}

const Vector3 kFaces[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

Vector3 Clamp(Vector3 p, Vector3 limit) {
    return {std::clamp(p.x, -limit.x, limit.x), std::clamp(p.y, -limit.y, limit.y), std::clamp(p.z, -limit.z, limit.z)};
}

// Twice the signed area of a (z, y) profile as seen from +x.
float ProfileWinding(const std::vector<Vector2>& zy) {
    // A wedge of length 2 and height 1, (-1, 0), (1, 0), (1, 1), sums to -2, so Prism reverses it;
    // with a positive sum its faces look outward.
    float sum = 0.0f;
    for (std::size_t i = 0; i < zy.size(); ++i) {
        const Vector2 a = zy[i], b = zy[(i + 1) % zy.size()];
        sum += a.y * b.x - a.x * b.y;
    }
    return sum;
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size) {
    Geometry g;
    for (Vector3 n : kFaces) {
        const Vector3 v = FaceUp(n);
        const Vector3 u = Vector3::Cross(v, n);
        const Vector3 c = n * Along(size, n), us = u * Along(size, u), vs = v * Along(size, v);
        g.Quad(c - us - vs, c + us - vs, c + us + vs, c - us + vs);
    }
    return g.Build();
}

std::shared_ptr<Mesh> MeshBuilder::BevelledBox(Vector3 size, float bevel) {
    const Vector3 half = size * 0.5f;
    // Capped below the smallest half extent, so the inner box keeps some size: size (2, 1, 1)
    // allows at most 0.475.
    bevel = std::clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}) * 0.95f);
    const Vector3 inner = half - Vector3::one() * bevel;
    Geometry g;
    for (Vector3 n : kFaces) {
        const Vector3 v = FaceUp(n);
        const Vector3 u = Vector3::Cross(v, n);
        const float hu = Along(size, u), hv = Along(size, v), hn = Along(size, n);
        const float su[4] = {-hu, -hu + bevel, hu - bevel, hu};
        const float sv[4] = {-hv, -hv + bevel, hv - bevel, hv};
        // Points of the face lattice are pulled onto the bevel around the
        // shrunken inner box, which rounds edges and corners in two facets.
        auto at = [&](int i, int j) {
            const Vector3 p = n * hn + u * su[i] + v * sv[j];
            const Vector3 core = Clamp(p, inner);
            // At a corner p lies bevel away from core on all three axes; with 0.1 that is 0.173,
            // cut back to 0.1. Neighbouring faces compute the same edge points, so they meet
            // without gaps.
            return core + (p - core).normalized() * bevel;
        };
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) g.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
    return g.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, bool smooth) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    auto ring = [&](int k, float y) {
        const float a = kTwoPi * static_cast<float>(k) / static_cast<float>(segments);
        return Vector3{radius * std::cos(a), y, radius * std::sin(a)};
    };
    Geometry g;
    if (smooth) {
        g.SmoothGrid(1, segments, [&](int r, int c, Vector3& p, Vector3& n) {
            p = ring(c, r == 0 ? -h : h);
            // The normal has no y part, and the caps below bring their own vertices, so the rim
            // stays a hard edge.
            n = Vector3{p.x, 0, p.z}.normalized();
        });
    } else {
        for (int k = 0; k < segments; ++k) g.Quad(ring(k, -h), ring(k, h), ring(k + 1, h), ring(k + 1, -h));
    }
    for (int k = 0; k < segments; ++k) {
        g.Tri({0, h, 0}, ring(k + 1, h), ring(k, h));
        g.Tri({0, -h, 0}, ring(k, -h), ring(k + 1, -h));
    }
    return g.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    Geometry g;
    // The first and last rows shrink to the poles, where SmoothTri drops the collapsed triangles.
    // The clamped counts must match those in the lambda, or the angles would not span the sphere.
    g.SmoothGrid(std::max(rings, 2), std::max(segments, 3), [&](int r, int c, Vector3& p, Vector3& n) {
        const float phi = Mathf::PI * static_cast<float>(r) / static_cast<float>(std::max(rings, 2));
        const float theta = kTwoPi * static_cast<float>(c) / static_cast<float>(std::max(segments, 3));
        n = {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        p = n * radius;
    });
    return g.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    Geometry g;
    majorSegments = std::max(majorSegments, 3);
    minorSegments = std::max(minorSegments, 3);
    // Rows go round the ring in the xy plane, columns round the tube. With radii 1 and 0.25 the
    // surface lies 1.25 from the centre at b = 0 and 0.75 at half a turn.
    g.SmoothGrid(majorSegments, minorSegments, [&](int r, int c, Vector3& p, Vector3& n) {
        const float a = kTwoPi * static_cast<float>(r) / static_cast<float>(majorSegments);
        const float b = kTwoPi * static_cast<float>(c) / static_cast<float>(minorSegments);
        const Vector3 radial{std::cos(a), std::sin(a), 0.0f};
        n = radial * std::cos(b) + Vector3::forward() * std::sin(b);
        p = radial * majorRadius + n * minorRadius;
    });
    return g.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Dome(float radius, int segments, int rings) {
    Geometry g;
    rings = std::max(rings, 1);
    segments = std::max(segments, 3);
    g.SmoothGrid(rings, segments, [&](int r, int c, Vector3& p, Vector3& n) {
        // Stops at a quarter turn, so the shell ends at y = 0 and stays open underneath.
        const float phi = 0.5f * Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        const float theta = kTwoPi * static_cast<float>(c) / static_cast<float>(segments);
        n = {std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        p = n * radius;
    });
    return g.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Wedge(float width, float height, float length) {
    const float l = length * 0.5f;
    return Prism({{-l, 0.0f}, {l, 0.0f}, {l, height}}, width);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float size) {
    const float h = size * 0.5f;
    Geometry g;
    g.Quad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
    return g.Build();
}

// Points are (z, y) pairs, extruded along x. The ends are fans round the average point, so every
// edge must be visible from there, as in a convex profile; fewer than three points give an empty
// mesh.
std::shared_ptr<Mesh> MeshBuilder::Prism(const std::vector<Vector2>& profileZY, float width, float topInset) {
    Geometry g;
    if (profileZY.size() < 3) return g.Build();
    std::vector<Vector2> zy = profileZY;
    if (ProfileWinding(zy) < 0.0f) std::reverse(zy.begin(), zy.end());
    float lo = zy[0].y, hi = zy[0].y;
    Vector2 centre;
    for (Vector2 p : zy) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        centre = centre + p / static_cast<float>(zy.size());
    }
    // Each side moves in by topInset from the lowest point to the highest: width 2 and inset 0.2
    // give 1, 0.9 and 0.8 at bottom, middle and top. A profile without height skips the division
    // by zero.
    auto halfWidth = [&](float y) { return width * 0.5f - (hi > lo ? topInset * (y - lo) / (hi - lo) : 0.0f); };
    auto at = [&](Vector2 p, float side) { return Vector3{side * halfWidth(p.y), p.y, p.x}; };
    for (std::size_t i = 0; i < zy.size(); ++i) {
        const Vector2 a = zy[i], b = zy[(i + 1) % zy.size()];
        g.Tri(at(centre, 1), at(a, 1), at(b, 1));
        g.Tri(at(centre, -1), at(b, -1), at(a, -1));
        g.Quad(at(a, 1), at(a, -1), at(b, -1), at(b, 1));
    }
    return g.Build();
}

// Points are (x, radius) pairs and their order sets the facing: a run towards +x looks away from
// the axis, a run of growing radius at fixed x looks towards -x. The last point is not joined to
// the first.
std::shared_ptr<Mesh> MeshBuilder::Lathe(const std::vector<Vector2>& profileXR, int segments) {
    Geometry g;
    segments = std::max(segments, 3);
    auto at = [&](Vector2 p, int k) {
        const float a = kTwoPi * static_cast<float>(k) / static_cast<float>(segments);
        return Vector3{p.x, p.y * std::cos(a), p.y * std::sin(a)};
    };
    for (std::size_t i = 0; i + 1 < profileXR.size(); ++i)
        for (int k = 0; k < segments; ++k) {
            const Vector2 p = profileXR[i], q = profileXR[i + 1];
            g.Quad(at(p, k), at(p, k + 1), at(q, k + 1), at(q, k));
        }
    return g.Build();
}

std::shared_ptr<Mesh> MeshBuilder::VehicleBody(const VehicleBodyShape& s) {
    const float l = s.length * 0.5f, y0 = s.clearance, yb = s.clearance + s.bodyHeight;
    auto body = Prism({{-l + 0.1f, y0},
                       {l - 0.15f, y0},
                       {l, y0 + s.noseHeight * 0.45f},
                       {l - 0.06f, y0 + s.noseHeight},
                       {l - s.hoodLength, yb},
                       {-l + s.deckLength, yb},
                       {-l, y0 + s.tailHeight},
                       {-l, y0 + 0.1f}},
                      s.width, 0.06f);
    const float front = l - s.hoodLength, rear = -l + s.deckLength;
    const float mid = (front + rear) * 0.5f + s.roofShift;
    const float roofFront = mid + s.roofLength * 0.5f, roofRear = mid - s.roofLength * 0.5f;
    const float yt = yb + s.cabinHeight;
    auto roof = Prism({{roofRear - 0.04f, yt - 0.03f},
                       {roofFront + 0.04f, yt - 0.03f},
                       {roofFront + 0.01f, yt + 0.05f},
                       {roofRear - 0.01f, yt + 0.05f}},
                      s.width - 2.0f * s.taper, 0.02f);
    body->Append(*roof, Matrix4x4::identity());
    if (s.spoilerHeight > 0.0f) {
        const float z = -l + 0.22f, top = yb + s.spoilerHeight;
        auto wing =
            Prism({{z - 0.2f, top}, {z + 0.18f, top + 0.02f}, {z + 0.16f, top + 0.06f}, {z - 0.2f, top + 0.07f}},
                  s.width - 0.08f);
        body->Append(*wing, Matrix4x4::identity());
        // Centred at half the spoiler height and 0.02 taller than it, a post reaches 0.01 past
        // both yb and the wing's base height.
        auto post = Box({0.06f, s.spoilerHeight + 0.02f, 0.14f});
        for (float side : {-1.0f, 1.0f})
            body->Append(*post,
                         Matrix4x4::TRS({side * s.width * 0.32f, yb + s.spoilerHeight * 0.5f, z}, {}, Vector3::one()));
    }
    return body;
}

std::shared_ptr<Mesh> MeshBuilder::VehicleGlass(const VehicleBodyShape& s) {
    const float l = s.length * 0.5f, yb = s.clearance + s.bodyHeight;
    const float front = l - s.hoodLength, rear = -l + s.deckLength;
    const float mid = (front + rear) * 0.5f + s.roofShift;
    // At this height the glass reaches width / 2 - taper - 0.01 to each side, 0.01 inside the roof
    // slab's lower edge. That edge lies at yt - 0.03, so the top of the glass ends within the
    // slab.
    const float yt = yb + s.cabinHeight;
    // The glass starts a little below the belt line so no gap shows.
    return Prism(
        {{rear, yb - 0.02f}, {front, yb - 0.02f}, {mid + s.roofLength * 0.5f, yt}, {mid - s.roofLength * 0.5f, yt}},
        s.width - 0.1f, s.taper - 0.04f);
}

std::shared_ptr<Mesh> MeshBuilder::Tyre(float radius, float width, int segments) {
    // The hole is 0.64 of the radius, and Rim applies the same factor, so both expect the tyre's
    // radius. The last point repeats the first to close the ring.
    const float w = width * 0.5f, inner = radius * 0.64f;
    return Lathe({{-w, inner},
                  {-w, radius * 0.86f},
                  {-w * 0.72f, radius},
                  {w * 0.72f, radius},
                  {w, radius * 0.86f},
                  {w, inner},
                  {-w, inner}},
                 segments);
}

std::shared_ptr<Mesh> MeshBuilder::Rim(float radius, float width, int segments) {
    // With radius 0.5 the tyre's hole is 0.32 and the rim's widest part 0.31, so it fits inside.
    // The run along radius 0 lies on the axis and Tri drops it.
    const float w = width * 0.5f, r = radius * 0.64f;
    return Lathe({{-w * 0.6f, r * 0.97f},
                  {w * 0.7f, r * 0.97f},
                  {w * 0.7f, r * 0.84f},
                  {w * 0.35f, r * 0.7f},
                  {w * 0.45f, r * 0.3f},
                  {w * 0.8f, r * 0.22f},
                  {w * 0.8f, 0.0f},
                  {-w * 0.6f, 0.0f},
                  {-w * 0.6f, r * 0.97f}},
                 segments);
}

}  // namespace eng
