#pragma once

#include <vector>

#include "engine/physics/Collider.h"

class btTriangleInfoMap;
class btTriangleMesh;

namespace eng {

// A collider from a triangle mesh (vertices in the object's local space,
// three indices per triangle). Convex, it is the hull of the vertices and
// may move with any body. Otherwise it is the exact triangle surface, for
// static level geometry (or kinematic bodies); contacts at the edges
// between its triangles are smoothed so that a body crossing a flat seam
// does not bump. A mesh without triangles, or with indices out of range,
// is logged and collides as nothing.
class MeshCollider : public Collider {
public:
    MeshCollider();
    MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles, bool convex = false);
    ~MeshCollider() override;

    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) override;
    float Volume(Vector3 scale) const override;
    bool isConcave() const override { return !convex_; }

private:
    bool Valid() const;
    std::unique_ptr<btCollisionShape> BuildTriangleMesh(Vector3 scale);

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
    std::unique_ptr<btTriangleMesh> mesh_;
    std::unique_ptr<btTriangleInfoMap> edgeInfo_;
};

}  // namespace eng
