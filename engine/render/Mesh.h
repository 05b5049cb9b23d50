#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace eng {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
};

// Triangles in object space, shared between renderers through a
// shared_ptr. A renderer uploads a mesh once and again only after
// MarkChanged(); ids are never reused, so a cache keyed by id stays right.
class Mesh {
public:
    Mesh();
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Replaces the geometry; counts as a change.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    // Adds `other` moved by `m` (normals follow the rotation), to build one
    // mesh out of several shapes.
    void Append(const Mesh& other, const Matrix4x4& m);

    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    // Sphere around every vertex, for culling.
    Vector3 boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }

private:
    void Changed();

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    Vector3 boundsCenter_;
    float boundsRadius_ = 0.0f;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace eng
