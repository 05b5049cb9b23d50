#pragma once

// Conversions between the engine's math types and Bullet's, for the
// physics sources only. Bullet uses the same standard rotation formulas on
// the same axes, so components copy across unchanged.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng::bt {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Quaternion q, Vector3 p) { return btTransform(ToBt(q), ToBt(p)); }

// Where a collider's shape stands: its object's pose, moved by the
// collider's centre offset, which scales with the object.
inline btTransform ColliderPose(const Transform& t, Vector3 centre) {
    return ToBt(t.rotation(), t.position() + t.rotation() * Vector3::Scale(centre, t.lossyScale()));
}

// Bullet places a body by its centre of mass (`com`, in the object's local
// axes, unscaled); these go from the object's pose to the body's and back.
inline btTransform CenterOfMassPose(const Transform& t, Vector3 com) {
    return ToBt(t.rotation(), t.position() + t.rotation() * com);
}
inline Vector3 ObjectPosition(const btTransform& comPose, Vector3 com) {
    return FromBt(comPose.getOrigin()) - FromBt(comPose.getRotation()) * com;
}

// The latest change stamp up the parent chain: it grows whenever this
// transform or any parent was moved or re-parented, which is how a pose set
// from outside the physics is noticed without recomputing world poses.
inline std::uint64_t PoseStamp(const Transform& t) {
    std::uint64_t latest = 0;
    for (const Transform* p = &t; p; p = p->parent()) latest = std::max(latest, p->changeStamp());
    return latest;
}

}  // namespace eng::bt
