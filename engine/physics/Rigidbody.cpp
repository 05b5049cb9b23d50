#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderLookup.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {
namespace {

constexpr float kMinMass = 1e-4f;

// Inertia of a shape of mass m about the body's centre of mass, in body
// axes: the shape's own moments turned into body axes, plus the parallel
// axis term for its offset d.
btMatrix3x3 ChildInertia(const btCollisionShape& shape, const btTransform& local, float m) {
    btVector3 own;
    shape.calculateLocalInertia(m, own);
    const btMatrix3x3 r = local.getBasis();
    btMatrix3x3 inertia = r.scaled(own) * r.transpose();
    const btVector3 d = local.getOrigin();
    const float dd = d.length2();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) inertia[i][j] += m * ((i == j ? dd : 0.0f) - d[i] * d[j]);
    return inertia;
}

}  // namespace

Rigidbody::Rigidbody()
    : placeholder_(std::make_unique<btEmptyShape>()), compound_(std::make_unique<btCompoundShape>(false)) {
    compound_->addChildShape(btTransform::getIdentity(), placeholder_.get());
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), bt::ToBt(inertia_));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(bt::kBody);
    body_->setUserPointer(this);
    body_->setDamping(0.0f, 0.0f);
    // Gyroscopic terms would fight the rotation freezes (infinite inertia
    // about a local axis) and are not what an arcade game expects.
    body_->setFlags(0);
    body_->setSleepingThresholds(sleepThreshold_, sleepThreshold_);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    system_ = &PhysicsSystem::Of(world());
    if (!inWorld_) system_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (inWorld_ && system_) system_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

// ---- shape and mass ---------------------------------------------------------

void Rigidbody::Attach(Collider& c) {
    colliders_.push_back(&c);
    c.body_ = this;
    RebuildShape();
}

void Rigidbody::Detach(Collider& c) {
    std::erase(colliders_, &c);
    c.body_ = nullptr;
    RebuildShape();
}

void Rigidbody::RebuildShape() {
    while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
    const Transform& self = transform();
    const Quaternion invRot = Quaternion::Inverse(self.rotation());
    std::vector<Vector3> centres;
    std::vector<Quaternion> rotations;
    Vector3 weighted;
    float volume = 0.0f;
    for (Collider* c : colliders_) {
        const Transform& t = c->transform();
        const Vector3 world = t.position() + t.rotation() * Vector3::Scale(c->center(), t.lossyScale());
        centres.push_back(invRot * (world - self.position()));
        rotations.push_back(invRot * t.rotation());
        const float v = c->Volume(t.lossyScale());
        weighted += centres.back() * v;
        volume += v;
    }
    if (!comSet_) com_ = volume > 0.0f ? weighted / volume : Vector3{};
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        centres[i] -= com_;
        compound_->addChildShape(bt::ToBt(rotations[i], centres[i]), colliders_[i]->EnsureShape());
    }
    if (colliders_.empty()) compound_->addChildShape(btTransform::getIdentity(), placeholder_.get());
    if (!colliders_.empty()) {
        body_->setFriction(colliders_.front()->friction());
        body_->setRestitution(colliders_.front()->bounciness());
    }
    UpdateMassProperties();
    ApplyCcd();
    PlaceBody();
    if (inWorld_) system_->UpdateBodyFilter(*this);
}

void Rigidbody::UpdateMassProperties() {
    if (!inertiaSet_) {
        float volume = 0.0f;
        for (Collider* c : colliders_) volume += c->Volume(c->transform().lossyScale());
        btMatrix3x3 sum(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (std::size_t i = 0; i < colliders_.size() && volume > 0.0f; ++i) {
            const float share = mass_ * colliders_[i]->Volume(colliders_[i]->transform().lossyScale()) / volume;
            const btTransform& local = compound_->getChildTransform(static_cast<int>(i));
            const btMatrix3x3 m = ChildInertia(*colliders_[i]->shape_, local, share);
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) sum[r][k] += m[r][k];
        }
        // Products of inertia are dropped: the body keeps its own axes.
        inertia_ = colliders_.empty() || volume <= 0.0f ? Vector3::one() * (0.4f * mass_)
                                                       : Vector3{sum[0][0], sum[1][1], sum[2][2]};
    }
    // A frozen rotation is an infinite moment about that local axis.
    const Vector3 moments{HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationX) ? 0.0f : inertia_.x,
                          HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationY) ? 0.0f : inertia_.y,
                          HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : inertia_.z};
    body_->setMassProps(kinematic_ ? 0.0f : mass_, kinematic_ ? btVector3(0, 0, 0) : bt::ToBt(moments));
    body_->setLinearFactor({HasConstraint(constraints_, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                            HasConstraint(constraints_, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                            HasConstraint(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f});
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyCcd() {
    // Bullet's own continuous detection skips compound shapes, so the
    // system sweeps this sphere itself after each step.
    sweepRadius_ = 0.0f;
    if (ccd_ == CollisionDetection::Discrete || colliders_.empty()) return;
    btVector3 lo, hi;
    compound_->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    sweepRadius_ = std::max(0.01f, 0.9f * std::min({half.x(), half.y(), half.z()}));
    sweepCentre_ = bt::FromBt((lo + hi) * 0.5f);
}

void Rigidbody::PlaceBody() {
    const Transform& t = transform();
    const btTransform pose = bt::ToBt(t.rotation(), t.position() + t.rotation() * com_);
    body_->setCenterOfMassTransform(pose);
    body_->setInterpolationWorldTransform(pose);
    stamp_ = bt::PoseStamp(t);
}

// A dynamic body whose transform was set since the last step reads its pose
// from the transform at once, so that a force added before the step takes
// the move (a car placed, then driven in the same fixed update) turns it
// about where it is, not about where it was. The stamp is left for the
// step, which also wakes the body and refreshes its bounds.
void Rigidbody::FollowOutsidePose() const {
    if (kinematic_ || bt::PoseStamp(transform()) == stamp_) return;
    const Transform& t = transform();
    const btTransform pose = bt::ToBt(t.rotation(), t.position() + t.rotation() * com_);
    body_->setCenterOfMassTransform(pose);
    body_->setInterpolationWorldTransform(pose);
}

void Rigidbody::ApplyFlags() {
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(useGravity_ && system_ ? bt::ToBt(system_->gravity()) : btVector3(0, 0, 0));
    if (kinematic_ || sleepThreshold_ <= 0.0f)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else if (body_->getActivationState() == DISABLE_DEACTIVATION)
        body_->forceActivationState(ACTIVE_TAG);
}

void Rigidbody::ApplyLocalLocks() {
    const bool x = HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationX);
    const bool y = HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationY);
    const bool z = HasConstraint(constraints_, RigidbodyConstraints::FreezeRotationZ);
    if (!x && !y && !z) return;
    FollowOutsidePose();
    const btMatrix3x3& r = body_->getWorldTransform().getBasis();
    btVector3 local = r.transpose() * body_->getAngularVelocity();
    if (x) local.setX(0);
    if (y) local.setY(0);
    if (z) local.setZ(0);
    body_->setAngularVelocity(r * local);
}

// ---- settings ---------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    UpdateMassProperties();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyFlags();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    ApplyFlags();
    UpdateMassProperties();
    if (inWorld_) system_->UpdateBodyFilter(*this);
    if (kinematic_) {
        body_->setLinearVelocity({0, 0, 0});
        body_->setAngularVelocity({0, 0, 0});
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    // Games set constraints every step; only a change costs anything.
    if (c == constraints_) return;
    constraints_ = c;
    UpdateMassProperties();
    ApplyLocalLocks();
    SetVelocity(velocity());
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
    ccd_ = mode;
    ApplyCcd();
}

void Rigidbody::SetSleepThreshold(float threshold) {
    sleepThreshold_ = threshold;
    if (threshold > 0.0f) body_->setSleepingThresholds(threshold, threshold);
    ApplyFlags();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    // The body turns about its centre of mass, so moving that point keeps
    // the velocity of the material at the new point.
    FollowOutsidePose();
    const btVector3 shift = body_->getWorldTransform().getBasis() * bt::ToBt(local - com_);
    body_->setLinearVelocity(body_->getLinearVelocity() + body_->getAngularVelocity().cross(shift));
    com_ = local;
    comSet_ = true;
    RebuildShape();
}

void Rigidbody::ResetCenterOfMass() {
    comSet_ = false;
    RebuildShape();
}

void Rigidbody::SetInertiaTensor(Vector3 moments) {
    inertia_ = moments;
    inertiaSet_ = true;
    UpdateMassProperties();
}

void Rigidbody::ResetInertiaTensor() {
    inertiaSet_ = false;
    UpdateMassProperties();
}

// ---- state ------------------------------------------------------------------

Vector3 Rigidbody::velocity() const { return bt::FromBt(body_->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 v) {
    body_->setLinearVelocity(bt::ToBt(v) * body_->getLinearFactor());
    if (v.sqrMagnitude() > 0.0f) body_->activate();
}

Vector3 Rigidbody::angularVelocity() const { return bt::FromBt(body_->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 w) {
    body_->setAngularVelocity(bt::ToBt(w));
    ApplyLocalLocks();
    if (w.sqrMagnitude() > 0.0f) body_->activate();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    FollowOutsidePose();
    return bt::FromBt(body_->getWorldTransform().getOrigin());
}

Vector3 Rigidbody::position() const {
    return worldCenterOfMass() - rotation() * com_;
}

Quaternion Rigidbody::rotation() const {
    FollowOutsidePose();
    return bt::FromBt(body_->getWorldTransform().getRotation());
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return bt::FromBt(body_->getVelocityInLocalPoint(bt::ToBt(worldPoint - worldCenterOfMass())));
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() { body_->activate(true); }

// ---- forces -----------------------------------------------------------------

Vector3 Rigidbody::WorldInertiaTimes(Vector3 v) const {
    FollowOutsidePose();
    const btMatrix3x3& r = body_->getWorldTransform().getBasis();
    const btVector3 inv = body_->getInvInertiaDiagLocal();
    const btVector3 local = r.transpose() * bt::ToBt(v);
    const btVector3 moments(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
    return bt::FromBt(r * (local * moments));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (kinematic_) return;
    body_->activate();
    const btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        case ForceMode::Acceleration: body_->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->applyCentralImpulse(f * mass_); break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (kinematic_) return;
    body_->activate();
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(bt::ToBt(torque)); break;
        case ForceMode::Acceleration: body_->applyTorque(bt::ToBt(WorldInertiaTimes(torque))); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(bt::ToBt(torque)); break;
        case ForceMode::VelocityChange: body_->applyTorqueImpulse(bt::ToBt(WorldInertiaTimes(torque))); break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (kinematic_) return;
    body_->activate();
    const btVector3 rel = bt::ToBt(worldPoint - worldCenterOfMass());
    const btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyForce(f, rel); break;
        case ForceMode::Acceleration: body_->applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: body_->applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: body_->applyImpulse(f * mass_, rel); break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 target = worldCenterOfMass();
    const float distance = Vector3::Distance(target, centre);
    if (radius > 0.0f && distance > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vector3 from = centre - Vector3::up() * upwardsModifier;
    AddForce((target - from).normalized() * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 p) {
    if (kinematic_) {
        movePosition_ = p;
        return;
    }
    transform().SetPosition(p);
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (kinematic_) {
        moveRotation_ = q.normalized();
        return;
    }
    transform().SetRotation(q);
}

}  // namespace eng
