#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Forward.h"

namespace eng::bt {

// The physics backend's record of one Collider: its Bullet shape at the
// scale it was built for, and either the body whose compound holds it or
// its own collision object (a static collider, or a trigger that a body
// carries along).
struct ColliderState {
    explicit ColliderState(Collider& owner);
    ~ColliderState();
    ColliderState(const ColliderState&) = delete;
    ColliderState& operator=(const ColliderState&) = delete;

    void Join();
    void Leave();
    // Leaves and rejoins with a new shape (a change of size, form or layer).
    void Rebuild();
    // The shape at the object's world scale now, rebuilt when that changed.
    btCollisionShape* EnsureShape();
    float Volume() const;
    bool concave() const;

    Collider& owner;
    const std::uint64_t serial;  // creation order
    PhysicsWorld* world = nullptr;
    bool inWorld = false;
    Rigidbody* body = nullptr;     // set while part of a body's compound shape
    Rigidbody* follows = nullptr;  // a trigger carried along by a body
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone static or trigger object
    bool indexed = false;                       // the object is in the static trigger index
    Vector3 builtScale;
};

}  // namespace eng::bt
