/*
 * Keeps a Bullet body in step with its Rigidbody's settings and colliders. Attaching or detaching
 * a collider rebuilds the compound shape, and from that follow the centre of mass, the inertia,
 * the sweep sphere and the body's pose. Compound children keep the order of `colliders`, so one
 * index serves both lists. Bullet's pose is that of the centre of mass, so `com` enters every
 * conversion from the object's transform.
 */
#include "engine/physics/internal/BodyState.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/ColliderLookup.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/Serial.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {
namespace {

// Inertia of a shape of mass m about the body's centre of mass, in body
// axes: the shape's own moments turned into body axes, plus the parallel
// axis term for its offset d.
btMatrix3x3 ChildInertia(const btCollisionShape& shape, const btTransform& local, float m) {
    btVector3 own;
    shape.calculateLocalInertia(m, own);
    const btMatrix3x3 r = local.getBasis();
    // Scaling the columns of r by the moments and multiplying by the transpose gives R * diag(own)
    // * R^T.
    btMatrix3x3 inertia = r.scaled(own) * r.transpose();
    const btVector3 d = local.getOrigin();
    const float dd = d.length2();
    // For m = 2 and d = (3, 0, 0), dd is 9: the x moment gains 2 * (9 - 9) = 0, and y and z gain
    // 18 each.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inertia[i][j] += m * ((i == j ? dd : 0.0f) - d[i] * d[j]);
    return inertia;
}

}  // namespace

BodyState::BodyState(Rigidbody& rb)
    : owner(rb),
      serial(NextSerial()),
      placeholder(std::make_unique<btEmptyShape>()),
      compound(std::make_unique<btCompoundShape>(false)) {
    compound->addChildShape(btTransform::getIdentity(), placeholder.get());
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, compound.get(), ToBt(inertia));
    body = std::make_unique<btRigidBody>(info);
    // The tag and pointer let ColliderOf get from a Bullet object to the Rigidbody, and from there
    // to a collider by child index.
    body->setUserIndex(kBody);
    body->setUserPointer(&rb);
    // Drag has its own formula, 1 / (1 + drag * dt), so Bullet's damping stays at zero or the body
    // would be slowed twice.
    body->setDamping(0.0f, 0.0f);
    // Gyroscopic terms would fight the rotation freezes (infinite inertia
    // about a local axis) and are not what an arcade game expects.
    body->setFlags(0);
    body->setSleepingThresholds(rb.sleepThreshold(), rb.sleepThreshold());
}

// Members die in reverse order of declaration: the body goes before the compound it points to, and
// the compound before the placeholder.
BodyState::~BodyState() = default;

void BodyState::Attach(Collider& c) {
    colliders.push_back(&c);
    c.state().body = &owner;
    RebuildShape();
}

void BodyState::Detach(Collider& c) {
    std::erase(colliders, &c);
    c.state().body = nullptr;
    RebuildShape();
}

void BodyState::RebuildShape() {
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    const Transform& self = owner.transform();
    // Only position and rotation are undone, not scale, so the centres and `com` are in
    // world-sized units along the object's axes.
    const Quaternion invRot = Quaternion::Inverse(self.rotation());
    std::vector<Vector3> centres;
    std::vector<Quaternion> rotations;
    Vector3 weighted;
    float volume = 0.0f;
    for (Collider* c : colliders) {
        const Transform& t = c->transform();
        centres.push_back(invRot * (FromBt(ColliderPose(t, c->center()).getOrigin()) - self.position()));
        rotations.push_back(invRot * t.rotation());
        const float v = c->state().Volume();
        weighted += centres.back() * v;
        volume += v;
    }
    // The mean is weighted by volume: volumes 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3, and the
    // children then sit at -3 and +1. Without volume it falls back to the object's origin.
    if (!comSet) com = volume > 0.0f ? weighted / volume : Vector3{};
    for (std::size_t i = 0; i < colliders.size(); ++i)
        compound->addChildShape(ToBt(rotations[i], centres[i] - com), colliders[i]->state().EnsureShape());
    if (colliders.empty()) {
        compound->addChildShape(btTransform::getIdentity(), placeholder.get());
    } else {
        // The body has a single friction and bounciness, so the first collider in the list decides
        // for all of them.
        body->setFriction(colliders.front()->friction());
        body->setRestitution(colliders.front()->bounciness());
    }
    // The order matters: the inertia reads the new child transforms, the sweep reads the new
    // bounds, and the pose depends on the new `com`.
    UpdateMassProperties();
    ApplyCcd();
    PlaceBody();
    if (inWorld) world->UpdateBodyFilter(owner);
}

// Child shapes and transforms are read by collider index, so unless the inertia was set by hand
// the compound must already match `colliders`.
void BodyState::UpdateMassProperties() {
    const float mass = owner.mass();
    const RigidbodyConstraints constraints = owner.constraints();
    const bool kinematic = owner.isKinematic();
    if (!inertiaSet) {
        float volume = 0.0f;
        for (Collider* c : colliders) volume += c->state().Volume();
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (std::size_t i = 0; i < colliders.size() && volume > 0.0f; ++i) {
            const ColliderState& child = colliders[i]->state();
            // Mass is shared by volume: 6 kg over volumes 1 and 3 gives 1.5 and 4.5. The loop
            // condition keeps a zero volume from reaching this division.
            const float share = mass * child.Volume() / volume;
            const btTransform& local = compound->getChildTransform(static_cast<int>(i));
            const btMatrix3x3 m = ChildInertia(*child.shape, local, share);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) sum[r][k] += m[r][k];
        }
        // Products of inertia are dropped: the body keeps its own axes.
        inertia = colliders.empty() || volume <= 0.0f ? Vector3::one() * (0.4f * mass)
                                                      : Vector3{sum[0][0], sum[1][1], sum[2][2]};
    }
    // A frozen rotation is an infinite moment about that local axis.
    const Vector3 moments{HasConstraint(constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : inertia.x,
                          HasConstraint(constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : inertia.y,
                          HasConstraint(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : inertia.z};
    // Bullet stores inverses and turns a zero into an inverse of zero, so a zero mass or moment
    // means that nothing can push or turn the body.
    body->setMassProps(kinematic ? 0.0f : mass, kinematic ? btVector3(0, 0, 0) : ToBt(moments));
    body->setLinearFactor({HasConstraint(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                           HasConstraint(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                           HasConstraint(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f});
    // Bullet caches the inverse inertia in world axes, so new moments count only once this has
    // been refreshed.
    body->updateInertiaTensor();
}

void BodyState::ApplyCcd() {
    // Bullet's own continuous detection skips compound shapes, so the
    // system sweeps this sphere itself after each step.
    sweepRadius = 0.0f;
    if (owner.collisionDetection() == Rigidbody::CollisionDetection::Discrete || colliders.empty()) return;
    btVector3 lo, hi;
    compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    // Half extents of 0.5, 1 and 2 give 0.9 * 0.5 = 0.45, and the lower bound keeps a flat shape
    // from ending at 0, which stands for no sweep.
    sweepRadius = std::max(0.01f, 0.9f * std::min({half.x(), half.y(), half.z()}));
    sweepCentre = FromBt((lo + hi) * 0.5f);
}

void BodyState::PlaceBody() {
    const btTransform pose = CenterOfMassPose(owner.transform(), com);
    body->setCenterOfMassTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses; making them
    // equal turns the move into a teleport.
    body->setInterpolationWorldTransform(pose);
    stamp = PoseStamp(owner.transform());
}

// The stamp is left for the step, which also wakes the body and refreshes
// its bounds.
void BodyState::FollowOutsidePose() const {
    // Equal stamps mean that nothing up the parent chain changed since the last placement, so no
    // pose needs computing.
    if (owner.isKinematic() || PoseStamp(owner.transform()) == stamp) return;
    const btTransform pose = CenterOfMassPose(owner.transform(), com);
    body->setCenterOfMassTransform(pose);
    body->setInterpolationWorldTransform(pose);
}

void BodyState::ApplyFlags() {
    const bool kinematic = owner.isKinematic();
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // The flag stops Bullet's world from giving the body its own gravity when it is added.
    body->setFlags(owner.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Without a world gravity is zero, so this has to run again once `world` is set.
    body->setGravity(owner.useGravity() && world ? ToBt(world->gravity()) : btVector3(0, 0, 0));
    // Bullet's plain setter refuses to leave DISABLE_DEACTIVATION, hence the forced calls. The
    // second branch acts only on that state, so a sleeping body stays asleep.
    if (kinematic || owner.sleepThreshold() <= 0.0f)
        body->forceActivationState(DISABLE_DEACTIVATION);
    else if (body->getActivationState() == DISABLE_DEACTIVATION)
        body->forceActivationState(ACTIVE_TAG);
}

void BodyState::ApplyLocalLocks() {
    const RigidbodyConstraints constraints = owner.constraints();
    const bool x = HasConstraint(constraints, RigidbodyConstraints::FreezeRotationX);
    const bool y = HasConstraint(constraints, RigidbodyConstraints::FreezeRotationY);
    const bool z = HasConstraint(constraints, RigidbodyConstraints::FreezeRotationZ);
    if (!x && !y && !z) return;
    // The locks are about local axes, so the rotation has to be current before the velocity is
    // split.
    FollowOutsidePose();
    const btMatrix3x3& r = body->getWorldTransform().getBasis();
    // With the body turned 90 degrees about y and x frozen, a world spin of (0, 1, 2) is (-2, 1,
    // 0) locally; clearing x leaves (0, 1, 0) in both frames.
    btVector3 local = r.transpose() * body->getAngularVelocity();
    if (x) local.setX(0);
    if (y) local.setY(0);
    if (z) local.setZ(0);
    body->setAngularVelocity(r * local);
}

}  // namespace eng::bt
