#pragma once

// The names the physics backend's headers refer to without needing their
// definitions.
namespace eng {
class ChangeClock;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace eng

namespace eng::bt {
class PhysicsWorld;
struct BodyState;
struct ColliderState;
}  // namespace eng::bt
