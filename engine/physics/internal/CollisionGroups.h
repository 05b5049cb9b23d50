#pragma once

#include <algorithm>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace eng::bt {

// Broadphase groups. Static colliders pair only with dynamic bodies, and
// triggers only with moving bodies, so that a trigger resting on the floor
// or inside a wall never costs a narrow-phase test.
constexpr int kStatic = 1;
constexpr int kDynamic = 2;
constexpr int kKinematic = 4;
constexpr int kTrigger = 8;
constexpr int kAllGroups = kStatic | kDynamic | kKinematic | kTrigger;

constexpr int MaskOf(int group) {
    switch (group) {
        case kStatic: return kDynamic;
        case kKinematic: return kDynamic | kTrigger;
        case kTrigger: return kDynamic | kKinematic;
        default: return kAllGroups;
    }
}

// Layers outside 0..31 count as the nearest one.
inline int Layer(int layer) { return std::clamp(layer, 0, 31); }

// Whether two broadphase proxies may pair: each one's group is in the
// other's mask, and the layer matrix `masks` lets their layers meet (the
// layer rides in each object's second user index).
inline bool PairsWith(const btBroadphaseProxy& p0, const btBroadphaseProxy& p1, const std::uint32_t* masks) {
    if (!(p0.m_collisionFilterGroup & p1.m_collisionFilterMask) ||
        !(p1.m_collisionFilterGroup & p0.m_collisionFilterMask))
        return false;
    const auto* o0 = static_cast<const btCollisionObject*>(p0.m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1.m_clientObject);
    return (masks[o0->getUserIndex2()] >> o1->getUserIndex2()) & 1u;
}

}  // namespace eng::bt
