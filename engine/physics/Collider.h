#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"

class btCollisionShape;

namespace eng {

class Rigidbody;
namespace bt {
struct ColliderState;
}

// Base of the collision shapes. A collider joins the physics world while it
// is enabled on an active object: as part of the nearest enabled Rigidbody
// on its object or a parent (the body's colliders form one compound
// shape), or on its own as a static collider. A trigger never blocks
// anything; it reports OnTriggerEnter/Exit when a moving body (dynamic or
// kinematic) enters or leaves it and pairs with nothing else. Leaving the
// world (disabled, deactivated, destroyed) ends every contact it had with
// exit events at once. Scale comes from the object's world scale when the
// collider joins (and, for a collider without a body, whenever its
// transform changes). A body's colliders pair by the layer of the body's
// object; queries filter each collider by its own object's layer.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local axes.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // World-space box around the shape as it stands now.
    Bounds bounds() const;
    Vector3 ClosestPointOnBounds(Vector3 p) const { return bounds().ClosestPoint(p); }
    // The rigid body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    bool inWorld() const;
    // The physics backend's record of this collider; opaque outside the
    // physics sources.
    bt::ColliderState& state() const { return *state_; }

protected:
    Collider();
    // The shape for world scale `scale`, centred on the collider's origin.
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) = 0;
    // Volume at world scale `scale`, for spreading a body's mass.
    virtual float Volume(Vector3 scale) const = 0;
    // A concave triangle mesh, which only a static or kinematic body may use.
    virtual bool isConcave() const { return false; }
    // Replaces the shape after a change of size or form.
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The shape and volume hooks are the backend's to call.
    friend struct bt::ColliderState;

    bool isTrigger_ = false;
    Vector3 center_;
    float friction_ = 0.5f;
    float bounciness_ = 0.0f;
    std::unique_ptr<bt::ColliderState> state_;
};

}  // namespace eng
