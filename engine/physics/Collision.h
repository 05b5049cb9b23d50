#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

// A contact between two solid colliders as delivered to one of them. The
// pointers name the other side and stay valid for the call only.
// `relativeVelocity` is this body's velocity minus the other's at the start
// of the physics step that found the contact (the impact speed for an
// enter); `impulse` is the total impulse the step applied to this side.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
    Vector3 impulse;
};

}  // namespace eng
