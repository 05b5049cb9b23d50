/*
 * Turns a box's size and the object's world scale into a Bullet box shape and a volume, ignoring
 * the signs of both so that mirrored objects work.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/internal/BulletMath.h"

namespace eng {
namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    Rebuild();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) {
    const Vector3 half = Vector3::Scale(Abs(size_), Abs(scale)) * 0.5f;
    // Bullet takes half lengths; the floor gives a flat box some thickness.
    auto box = std::make_unique<btBoxShape>(bt::ToBt(Vector3::Max(half, Vector3::one() * 1e-3f)));
    // Keep the rounding margin inside small boxes so they keep their size.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

// Leaves out BuildShape's minimum thickness, so a box with a zero side has volume 0.
float BoxCollider::Volume(Vector3 scale) const {
    const Vector3 s = Vector3::Scale(Abs(size_), Abs(scale));
    return s.x * s.y * s.z;
}

}  // namespace eng
