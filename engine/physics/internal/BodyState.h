#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Forward.h"

namespace eng::bt {

// The physics backend's record of one Rigidbody: its Bullet body, the
// compound shape of its colliders (in the order of `colliders`), the mass
// properties derived from them, and what one step hands from the pose sync
// to the sweep and the contact events. The Rigidbody keeps the settings a
// game sets; this keeps everything Bullet needs, and it is the one place
// the world, the body and its colliders meet.
struct BodyState {
    explicit BodyState(Rigidbody& owner);
    ~BodyState();
    BodyState(const BodyState&) = delete;
    BodyState& operator=(const BodyState&) = delete;

    void Attach(Collider& c);
    void Detach(Collider& c);
    // Rebuilds the compound from the colliders' poses relative to the body,
    // then the centre of mass (unless set), the inertia and the sweep.
    void RebuildShape();
    void UpdateMassProperties();
    // Puts the Bullet body where the object's transform is.
    void PlaceBody();
    // A dynamic body whose transform was set since the last step reads its
    // pose from the transform at once (see Rigidbody).
    void FollowOutsidePose() const;
    void ApplyLocalLocks();
    void ApplyFlags();
    void ApplyCcd();

    Rigidbody& owner;
    const std::uint64_t serial;  // creation order
    PhysicsWorld* world = nullptr;
    bool inWorld = false;
    int layer = 0;
    std::uint64_t stamp = 0;  // the transform's pose stamp when last placed or written
    Vector3 com;              // local, unscaled
    bool comSet = false;
    Vector3 inertia{1, 1, 1};
    bool inertiaSet = false;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    Vector3 stepStartVelocity;
    // Continuous detection sweeps a sphere that fits inside the body (centre
    // in the body's frame) from its pose at the start of the step.
    float sweepRadius = 0.0f;
    Vector3 sweepCentre;
    Vector3 stepStartSweepCentre;
    std::vector<Collider*> colliders;
    std::unique_ptr<btEmptyShape> placeholder;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
};

}  // namespace eng::bt
