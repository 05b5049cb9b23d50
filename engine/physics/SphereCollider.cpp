/*
 * Builds a Bullet sphere whose shape and volume share one scaled radius, so the two agree under
 * any scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/internal/BulletMath.h"

namespace eng {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

float SphereCollider::ScaledRadius(Vector3 s) const {
    // Radius 0.5 at scale (1, -3, 2) gives 0.5 * 3 = 1.5; the floor keeps a zero radius or scale
    // from making an empty sphere.
    return std::max(1e-3f, std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

float SphereCollider::Volume(Vector3 scale) const {
    const float r = ScaledRadius(scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

}  // namespace eng
