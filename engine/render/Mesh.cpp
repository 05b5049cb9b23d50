/*
 * Holds triangle geometry and keeps its version number and bounding sphere in step with it.
 * SetGeometry and Append both end in Changed, which a new way of editing the arrays must call too.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {
// Atomic, so meshes made on different threads get different ids.
std::atomic<std::uint64_t> g_nextMeshId{1};
}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) : Mesh() {
    SetGeometry(std::move(vertices), std::move(indices));
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    Changed();
}

void Mesh::Append(const Mesh& other, const Matrix4x4& m) {
    // Taken before anything is added: with 24 vertices present, index 0 of `other` becomes 24.
    // `other` must be a different mesh, as the loop appends to this one's vertices while reading
    // the other's.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Normals go through the inverse transpose so that squashed shapes keep
    // their faces lit correctly.
    const Matrix4x4 inv = m.inverse();
    for (MeshVertex v : other.vertices_) {
        const Vector3 n = v.normal;
        v.position = m.MultiplyPoint(v.position);
        v.normal = Vector3{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
                           inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
                           inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z}
                       .normalized();
        vertices_.push_back(v);
    }
    for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
    Changed();
}

// The centre is the middle of the bounding box and the radius the distance to the farthest vertex:
// points at x = 0 and x = 2 give centre 1, radius 1. An empty mesh gets a zero sphere.
void Mesh::Changed() {
    ++version_;
    if (vertices_.empty()) {
        boundsCenter_ = {};
        boundsRadius_ = 0.0f;
        return;
    }
    Vector3 lo = vertices_[0].position, hi = lo;
    for (const MeshVertex& v : vertices_) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsRadius_ = 0.0f;
    for (const MeshVertex& v : vertices_)
        boundsRadius_ = std::max(boundsRadius_, Vector3::Distance(v.position, boundsCenter_));
}

}  // namespace eng
