#pragma once

#include "engine/math/Vector3.h"

namespace eng {

class Collider;

// Where a ray met a collider: the point, the surface normal there, the
// distance from the ray's origin and the collider that was hit.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace eng
