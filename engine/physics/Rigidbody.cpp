/*
 * Exposes a Bullet rigid body as a component: settings are stored here and pushed to the body,
 * while velocities are read from and written to it directly. Bullet's body origin is the centre of
 * mass, so the object's position is worked out from it and `com`. Methods that read the pose first
 * call FollowOutsidePose, so that a transform moved from outside is taken in. Force and torque
 * calls do nothing on a kinematic body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng {
namespace {
// Bullet takes a mass of 0 to mean an immovable body, so SetMass(0) stores 0.0001 instead.
constexpr float kMinMass = 1e-4f;
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<bt::BodyState>(*this)) {}

Rigidbody::~Rigidbody() = default;

btRigidBody& Rigidbody::body() const { return *state_->body; }

void Rigidbody::OnEnable() {
    // The world pointer is set before AddBody is called through it; the later removal and filter
    // updates use it too.
    state_->world = &PhysicsSystem::Of(world()).backend();
    if (!state_->inWorld) state_->world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (state_->inWorld && state_->world) state_->world->RemoveBody(*this);
}

void Rigidbody::OnDestroy() { OnDisable(); }

// ---- settings ---------------------------------------------------------------

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    state_->UpdateMassProperties();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    state_->ApplyFlags();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    state_->ApplyFlags();
    state_->UpdateMassProperties();
    if (state_->inWorld) state_->world->UpdateBodyFilter(*this);
    // Drops the speed left from being dynamic, which velocity() would otherwise go on reporting.
    if (kinematic_) {
        body().setLinearVelocity({0, 0, 0});
        body().setAngularVelocity({0, 0, 0});
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
    // Games set constraints every step; only a change costs anything.
    if (c == constraints_) return;
    constraints_ = c;
    state_->UpdateMassProperties();
    state_->ApplyLocalLocks();
    // Sending the current velocity through the setter multiplies it by the body's linear factor:
    // with factor (1, 0, 1), (3, 2, 0) becomes (3, 0, 0). It comes last so that it uses the factor
    // as the calls above leave it.
    SetVelocity(velocity());
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
    ccd_ = mode;
    state_->ApplyCcd();
}

void Rigidbody::SetSleepThreshold(float threshold) {
    sleepThreshold_ = threshold;
    // One number serves as both the linear and the angular speed limit. Zero or less leaves
    // Bullet's thresholds as they were.
    if (threshold > 0.0f) body().setSleepingThresholds(threshold, threshold);
    state_->ApplyFlags();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    // The body turns about its centre of mass, so moving that point keeps
    // the velocity of the material at the new point.
    state_->FollowOutsidePose();
    // Needs the old `com`, so it runs before the new one is stored. With spin (0, 2, 0) and a
    // world shift of (1, 0, 0), the velocity changes by (0, 0, -2).
    const btVector3 shift = body().getWorldTransform().getBasis() * bt::ToBt(local - state_->com);
    body().setLinearVelocity(body().getLinearVelocity() + body().getAngularVelocity().cross(shift));
    state_->com = local;
    state_->comSet = true;
    state_->RebuildShape();
}

void Rigidbody::ResetCenterOfMass() {
    state_->comSet = false;
    state_->RebuildShape();
}

void Rigidbody::SetInertiaTensor(Vector3 moments) {
    state_->inertia = moments;
    state_->inertiaSet = true;
    state_->UpdateMassProperties();
}

void Rigidbody::ResetInertiaTensor() {
    state_->inertiaSet = false;
    state_->UpdateMassProperties();
}

// ---- state ------------------------------------------------------------------

const std::vector<Collider*>& Rigidbody::colliders() const { return state_->colliders; }

bool Rigidbody::inWorld() const { return state_->inWorld; }

Vector3 Rigidbody::centerOfMass() const { return state_->com; }

Vector3 Rigidbody::inertiaTensor() const { return state_->inertia; }

Vector3 Rigidbody::velocity() const { return bt::FromBt(body().getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 v) {
    body().setLinearVelocity(bt::ToBt(v) * body().getLinearFactor());
    // Only a non-zero velocity wakes the body, so setting zero on a sleeping one lets it sleep on.
    if (v.sqrMagnitude() > 0.0f) body().activate();
}

Vector3 Rigidbody::angularVelocity() const { return bt::FromBt(body().getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 w) {
    body().setAngularVelocity(bt::ToBt(w));
    state_->ApplyLocalLocks();
    if (w.sqrMagnitude() > 0.0f) body().activate();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    state_->FollowOutsidePose();
    return bt::FromBt(body().getWorldTransform().getOrigin());
}

Vector3 Rigidbody::position() const {
    state_->FollowOutsidePose();
    return bt::ObjectPosition(body().getWorldTransform(), state_->com);
}

Quaternion Rigidbody::rotation() const {
    state_->FollowOutsidePose();
    return bt::FromBt(body().getWorldTransform().getRotation());
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Despite Bullet's name for it, the argument is an offset from the centre of mass along world
    // axes; the result is the linear velocity plus spin x offset.
    return bt::FromBt(body().getVelocityInLocalPoint(bt::ToBt(worldPoint - worldCenterOfMass())));
}

bool Rigidbody::IsSleeping() const { return body().getActivationState() == ISLAND_SLEEPING; }

// Passing true wakes kinematic bodies as well, which a plain activate() skips.
void Rigidbody::WakeUp() { body().activate(true); }

// ---- forces -----------------------------------------------------------------

Vector3 Rigidbody::WorldInertiaTimes(Vector3 v) const {
    state_->FollowOutsidePose();
    const btMatrix3x3& r = body().getWorldTransform().getBasis();
    const btVector3 inv = body().getInvInertiaDiagLocal();
    const btVector3 local = r.transpose() * bt::ToBt(v);
    // Turns the inverse moments back into moments, with 0 for an axis whose inverse is 0 and
    // cannot turn: (0.5, 0, 0.25) becomes (2, 0, 4). The vector is taken into the body's axes,
    // scaled there and turned back, giving the torque that produces the wanted angular
    // acceleration.
    const btVector3 moments(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0,
                            inv.z() > 0 ? 1 / inv.z() : 0);
    return bt::FromBt(r * (local * moments));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (kinematic_) return;
    // Bullet does not integrate sleeping bodies, so without this the push would not move one.
    body().activate();
    const btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force: body().applyCentralForce(f); break;
        // Bullet divides by the mass again, so the factor cancels: 3 on a mass of 1000 is applied
        // as 3000 and still accelerates by 3.
        case ForceMode::Acceleration: body().applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body().applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body().applyCentralImpulse(f * mass_); break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (kinematic_) return;
    body().activate();
    switch (mode) {
        case ForceMode::Force: body().applyTorque(bt::ToBt(torque)); break;
        case ForceMode::Acceleration: body().applyTorque(bt::ToBt(WorldInertiaTimes(torque))); break;
        case ForceMode::Impulse: body().applyTorqueImpulse(bt::ToBt(torque)); break;
        case ForceMode::VelocityChange: body().applyTorqueImpulse(bt::ToBt(WorldInertiaTimes(torque))); break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (kinematic_) return;
    body().activate();
    const btVector3 rel = bt::ToBt(worldPoint - worldCenterOfMass());
    const btVector3 f = bt::ToBt(force);
    switch (mode) {
        case ForceMode::Force: body().applyForce(f, rel); break;
        // The mass cancels for the linear part only; the spin still depends on the inertia tensor.
        case ForceMode::Acceleration: body().applyForce(f * mass_, rel); break;
        case ForceMode::Impulse: body().applyImpulse(f, rel); break;
        case ForceMode::VelocityChange: body().applyImpulse(f * mass_, rel); break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier, ForceMode mode) {
    const Vector3 target = worldCenterOfMass();
    const float distance = Vector3::Distance(target, centre);
    // A radius of zero or less means no limit, with full strength at any distance.
    if (radius > 0.0f && distance > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the origin tilts the push upward but leaves the falloff alone. With force 500,
    // radius 10, the centre at the origin, the target at (4, 0, 0) and modifier 3, the falloff is
    // 0.6 and the direction (0.8, 0.6, 0), giving (240, 180, 0).
    const Vector3 from = centre - Vector3::up() * upwardsModifier;
    AddForce((target - from).normalized() * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 p) {
    if (kinematic_) {
        // A kinematic body only records its target here, a later call replacing the earlier value,
        // and its transform is unchanged on return. Other bodies move through their transform at
        // once.
        state_->movePosition = p;
        return;
    }
    transform().SetPosition(p);
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (kinematic_) {
        state_->moveRotation = q.normalized();
        return;
    }
    transform().SetRotation(q);
}

}  // namespace eng
