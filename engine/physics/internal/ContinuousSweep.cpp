#include "engine/physics/internal/ContinuousSweep.h"

#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/CollisionGroups.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {
namespace {

// What a fast body's sweep may stop at: static and kinematic solids on a
// layer it collides with, that the sphere would have gone through: its
// centre ends the step behind the surface it met. A sphere that only
// grazes a surface, or sinks into it less than its radius (a slope met at
// speed, a wall already leant on), is left to the contacts, which push it
// out without losing the step's travel.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    btVector3 end;
    int layer;
    const std::uint32_t* masks;

    SweepCallback(const btCollisionObject* me, btVector3 to, int l, const std::uint32_t* lm)
        : ClosestConvexResultCallback({0, 0, 0}, {0, 0, 0}), self(me), end(to), layer(l), masks(lm) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        if (!(proxy->m_collisionFilterGroup & (kStatic | kKinematic))) return false;
        return (masks[layer] >> o->getUserIndex2()) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The hit point of a convex cast is in world space.
        if ((end - r.m_hitPointLocal).dot(n) >= 0.0f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

void ContinuousSweep::Run(Rigidbody& rb) {
    BodyState& s = rb.state();
    btRigidBody& body = *s.body;
    const btVector3 from = ToBt(s.stepStartSweepCentre);
    const btVector3 to = body.getWorldTransform() * ToBt(s.sweepCentre);
    const btVector3 motion = to - from;
    if (motion.length2() < s.sweepRadius * s.sweepRadius * 0.25f) return;
    SweepCallback cb(&body, to, s.layer, world_.layerMasks());
    btSphereShape sphere(s.sweepRadius);
    const btQuaternion q = btQuaternion::getIdentity();
    world_.dynamics().convexSweepTest(&sphere, btTransform(q, from), btTransform(q, to), cb);
    if (!cb.hasHit()) return;
    // Back to where the sphere met the surface; the velocity stays, and the
    // next step's contact stops the body there.
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(pose.getOrigin() - motion * (1.0f - cb.m_closestHitFraction));
    body.setCenterOfMassTransform(pose);
    world_.dynamics().updateSingleAabb(&body);
}

}  // namespace eng::bt
