#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

class btRigidBody;

namespace eng {

class Collider;
namespace bt {
struct BodyState;
}

// A body moved by the physics: while enabled on an active object it carries
// its object's transform, which the physics writes after every step. A
// transform set from outside teleports the body at once, its velocity
// kept: its pose, and the forces added before the next step, follow the
// new transform, and that step wakes it. Colliders on the object and its
// children (down to the next Rigidbody) make up its shape.
//
// The centre of mass and the inertia tensor follow the colliders (uniform
// density) until set; the centre of mass is in the object's local space.
// Damping is applied per step as v *= 1 / (1 + drag * dt), so any drag is
// stable. A kinematic body ignores forces and follows MovePosition /
// MoveRotation or its transform, pushing dynamic bodies aside.
class Rigidbody : public Component {
public:
    enum class CollisionDetection { Discrete, Continuous };

    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // world axes, radians per second
    void SetAngularVelocity(Vector3 w);
    float drag() const { return drag_; }
    void SetDrag(float d) { drag_ = d < 0.0f ? 0.0f : d; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d) { angularDrag_ = d < 0.0f ? 0.0f : d; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    CollisionDetection collisionDetection() const { return ccd_; }
    void SetCollisionDetection(CollisionDetection mode);
    // Below this speed (m/s and rad/s) for two seconds the body sleeps until
    // something touches it or a force is added; 0 keeps it always awake.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);

    Vector3 centerOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments about the centre of mass, in local axes.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(Vector3 moments);
    void ResetInertiaTensor();

    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    // A push away from `centre`, through the centre of mass, that fades
    // linearly to nothing at `radius` (a body farther away gets nothing).
    // `upwardsModifier` moves the centre that far down, which lifts the
    // body as well.
    void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // For kinematic bodies: reach this pose at the next step, moving (and
    // pushing) through the space between. Dynamic bodies are placed at once.
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    bool IsSleeping() const;
    void WakeUp();
    const std::vector<Collider*>& colliders() const;
    bool inWorld() const;
    // The physics backend's record of this body; opaque outside the
    // physics sources.
    bt::BodyState& state() const { return *state_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    btRigidBody& body() const;
    Vector3 WorldInertiaTimes(Vector3 v) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetection ccd_ = CollisionDetection::Discrete;
    float sleepThreshold_ = 0.1f;
    std::unique_ptr<bt::BodyState> state_;
};

}  // namespace eng
