/*
 * Brackets each Bullet step: BeforeStep carries poses in, AfterStep carries them out. The stamp in
 * BodyState links the two: AfterStep stores the stamp left by its own write, so at the next
 * BeforeStep a different stamp means that something else moved the transform. Kinematic bodies
 * take their pose from a pending move or the transform, and are skipped on the way out.
 */
#include "engine/physics/internal/PoseSync.h"

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/internal/CollisionGroups.h"
#include "engine/physics/internal/ContinuousSweep.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {

void PoseSync::BeforeStep(float step, const ChangeClock& changes) {
    // Index loops: a collider rebuilt here may leave and rejoin the lists.
    const auto& bodies = world_.bodies();
    for (std::size_t i = 0; i < bodies.size(); ++i) TakeBodyPose(*bodies[i], step);
    // Answers false once per new change, so the scan below has to look at the whole list whenever
    // it is reached.
    if (world_.StandaloneUpToDate(changes.lastWatchedChange())) return;
    const auto& standalone = world_.standalone();
    for (std::size_t i = 0; i < standalone.size();) {
        const Standalone& entry = standalone[i];
        const bool changed = !entry.carried && (PoseStamp(*entry.transform) != entry.stamp ||
                                                Layer(entry.object->layer()) != entry.layer);
        // A rebuilt collider rejoins at the end: the next one is now at i.
        if (!changed || !world_.MoveStandalone(i)) ++i;
    }
}

void PoseSync::TakeBodyPose(Rigidbody& rb, float step) {
    BodyState& s = rb.state();
    btRigidBody& body = *s.body;
    if (Layer(rb.gameObject().layer()) != s.layer) world_.UpdateBodyFilter(rb);
    if (rb.isKinematic()) {
        // Bullet derives a kinematic body's velocity from the pose it had
        // (the interpolation pose) to the one it is given, and that
        // velocity is what pushes dynamic bodies aside.
        const btTransform was = body.getWorldTransform();
        // A pending move wins over the transform and is used once.
        const Vector3 to = s.movePosition.value_or(rb.transform().position());
        const Quaternion toRot = s.moveRotation.value_or(rb.transform().rotation());
        s.movePosition.reset();
        s.moveRotation.reset();
        rb.transform().SetPositionAndRotation(to, toRot);
        s.PlaceBody();
        body.setInterpolationWorldTransform(was);
        world_.dynamics().updateSingleAabb(&body);
    } else if (PoseStamp(rb.transform()) != s.stamp) {
        s.PlaceBody();
        // A body left asleep would not be simulated, and AfterStep would skip it.
        body.activate();
        world_.dynamics().updateSingleAabb(&body);
    }
    if (body.isActive() && !rb.isKinematic()) {
        // Dividing keeps the direction however large the drag: with drag 2 and step 0.02, a speed
        // of 10 becomes 10 / 1.04, about 9.6.
        if (rb.drag() > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag() * step));
        if (rb.angularDrag() > 0.0f)
            body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag() * step));
        s.ApplyLocalLocks();
    }
    // Taken after damping and locks, so these are the values the step starts from.
    s.stepStartVelocity = FromBt(body.getLinearVelocity());
    s.stepStartSweepCentre = FromBt(body.getWorldTransform() * ToBt(s.sweepCentre));
}

void PoseSync::AfterStep() {
    ContinuousSweep sweep(world_);
    for (Rigidbody* rb : world_.bodies()) {
        BodyState& s = rb->state();
        if (rb->isKinematic() || !s.body->isActive()) continue;
        if (s.sweepRadius > 0.0f) sweep.Run(*rb);
        s.ApplyLocalLocks();
        const btTransform& pose = s.body->getWorldTransform();
        rb->transform().SetPositionAndRotation(ObjectPosition(pose, s.com), FromBt(pose.getRotation()));
        s.stamp = PoseStamp(rb->transform());
    }
    // Comes last, so that carried triggers follow the final poses, swept bodies included.
    for (Collider* c : world_.followers()) world_.MoveFollower(*c);
}

}  // namespace eng::bt
