#pragma once

// Conversions between the engine's math types and Bullet's, for the
// physics sources only. Bullet uses the same standard rotation formulas on
// the same axes, so components copy across unchanged.
#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng::bt {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Quaternion q, Vector3 p) { return btTransform(ToBt(q), ToBt(p)); }

// Sum of the change counters up the parent chain: it grows whenever this
// transform or any parent was moved, which is how a pose set from outside
// the physics is noticed without recomputing world poses every step.
inline unsigned long PoseStamp(const Transform& t) {
    unsigned long sum = 0;
    for (const Transform* p = &t; p; p = p->parent()) sum += p->changeCount();
    return sum;
}

}  // namespace eng::bt
