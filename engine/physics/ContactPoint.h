#pragma once

#include "engine/math/Vector3.h"

namespace eng {

class Collider;

// One point of a contact between two colliders, seen from the collider
// that receives the event: the normal points from the other collider
// toward this one, and a negative separation is a penetration depth.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace eng
