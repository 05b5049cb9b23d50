/*
 * Turns an indexed triangle list into a Bullet shape, either a convex hull or an exact surface.
 * BuildShape checks the indices first, because both builders then index the vertices unchecked.
 * The surface shape works on data held in `mesh_` and `edgeInfo_`, which must live as long as it
 * does.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/BulletMath.h"

namespace eng {

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles, bool convex)
    : vertices_(std::move(vertices)), triangles_(std::move(triangles)), convex_(convex) {}

// Defined here, where the Bullet types the header only declares are complete, as unique_ptr needs
// to delete them.
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    Rebuild();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    Rebuild();
}

bool MeshCollider::Valid() const {
    if (triangles_.empty() || triangles_.size() % 3 != 0) return false;
    for (int i : triangles_)
        if (i < 0 || i >= static_cast<int>(vertices_.size())) return false;
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) {
    if (!Valid()) {
        Log::Warning("Mesh collider on \"" + gameObject().name() + "\" has no valid triangles");
        return std::make_unique<btEmptyShape>();
    }
    if (!convex_) return BuildTriangleMesh(scale);
    auto hull = std::make_unique<btConvexHullShape>();
    // Walking the indices leaves unused vertices out of the hull. Passing false puts off the
    // bounding box update, which recalcLocalAabb then does once for all points.
    for (int i : triangles_)
        hull->addPoint(bt::ToBt(Vector3::Scale(vertices_[static_cast<std::size_t>(i)], scale)), false);
    hull->recalcLocalAabb();
    return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildTriangleMesh(Vector3 scale) {
    auto mesh = std::make_unique<btTriangleMesh>();
    auto at = [&](std::size_t k) {
        return bt::ToBt(Vector3::Scale(vertices_[static_cast<std::size_t>(triangles_[k])], scale));
    };
    for (std::size_t k = 0; k + 2 < triangles_.size(); k += 3) mesh->addTriangle(at(k), at(k + 1), at(k + 2), true);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    auto info = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), info.get());
    // Bullet's shape keeps plain pointers to both objects and owns neither. These assignments free
    // the previous pair, so a surface shape built earlier must not be used afterwards.
    mesh_ = std::move(mesh);
    edgeInfo_ = std::move(info);
    return shape;
}

// Uses the box around all scaled vertices as an estimate: a corner tetrahedron with unit legs
// counts as 1, not 1/6. Scaling before the min and max keeps the sides positive under negative
// scale.
float MeshCollider::Volume(Vector3 scale) const {
    if (vertices_.empty()) return 0.0f;
    Vector3 lo = Vector3::Scale(vertices_.front(), scale), hi = lo;
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, Vector3::Scale(v, scale));
        hi = Vector3::Max(hi, Vector3::Scale(v, scale));
    }
    const Vector3 s = hi - lo;
    return s.x * s.y * s.z;
}

}  // namespace eng
