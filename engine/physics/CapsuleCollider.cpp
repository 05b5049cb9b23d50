/*
 * Turns radius, height, direction and world scale into a Bullet capsule and its volume. Both go
 * through Dimensions, so shape and volume agree, and each setter stores its value before calling
 * Rebuild.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/internal/BulletMath.h"

namespace eng {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    Rebuild();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    Rebuild();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = std::clamp(direction, 0, 2);
    Rebuild();
}

void CapsuleCollider::Dimensions(Vector3 scale, float& radius, float& middle) const {
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // Clamped again because the constructor stores the direction unchecked.
    const int axis = std::clamp(direction_, 0, 2);
    // The cross-section stays round under uneven scale by taking the larger of the two scales
    // across the axis.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    radius = std::max(1e-3f, std::fabs(radius_) * across);
    // Radius 0.5 and height 2 at scale 1 leave a middle of 1.
    middle = std::max(0.0f, std::fabs(height_) * s[axis] - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) {
    float r, middle;
    Dimensions(scale, r, middle);
    switch (std::clamp(direction_, 0, 2)) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, middle);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, middle);
        default: return std::make_unique<btCapsuleShape>(r, middle);
    }
}

float CapsuleCollider::Volume(Vector3 scale) const {
    float r, middle;
    Dimensions(scale, r, middle);
    // A cylinder plus the two end halves, which form one sphere, with the common factor taken out.
    return Mathf::PI * r * r * (middle + 4.0f / 3.0f * r);
}

}  // namespace eng
