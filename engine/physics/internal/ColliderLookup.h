#pragma once

// Which engine collider a Bullet object (and a child shape index of a
// compound body) stands for; physics sources only.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {

// Tags in btCollisionObject::getUserIndex().
constexpr int kStandaloneCollider = 1;
constexpr int kBody = 2;

inline Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kStandaloneCollider) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBody) return nullptr;
    const auto& list = static_cast<Rigidbody*>(object->getUserPointer())->colliders();
    if (childIndex < 0 || childIndex >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(childIndex)];
}

}  // namespace eng::bt
