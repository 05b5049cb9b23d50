/*
 * Ties a collider's settings and its enabling and disabling to its backend record, `state_`.
 * Setters store the new value first and then push it on, by rebuilding the shape or by leaving and
 * joining again. The record's pointers also tell whether the collider belongs to a body or stands
 * alone.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider() : state_(std::make_unique<bt::ColliderState>(*this)) {}
Collider::~Collider() = default;

void Collider::OnEnable() { state_->Join(); }
void Collider::OnDisable() { state_->Leave(); }
void Collider::OnDestroy() { state_->Leave(); }

void Collider::Rebuild() { state_->Rebuild(); }

bool Collider::inWorld() const { return state_->inWorld; }

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    const bool wasIn = state_->inWorld;
    if (wasIn) state_->Leave();
    // The flag changes only between Leave and Join, so the collider leaves as the kind it joined
    // as.
    isTrigger_ = trigger;
    if (wasIn) state_->Join();
}

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    Rebuild();
}

void Collider::SetFriction(float f) {
    friction_ = f;
    if (state_->object) state_->object->setFriction(f);
    // A body's colliders share one compound shape, so the body has to rebuild it to take in the
    // new value.
    if (state_->body) state_->body->state().RebuildShape();
}

void Collider::SetBounciness(float b) {
    bounciness_ = b;
    if (state_->object) state_->object->setRestitution(b);
    if (state_->body) state_->body->state().RebuildShape();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (state_->body) return state_->body;
    if (state_->follows) return state_->follows;
    // In the world with neither pointer set means a static collider; only outside it are the
    // parents searched.
    if (state_->inWorld) return nullptr;
    return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    btTransform pose = bt::ColliderPose(transform(), center_);
    if (state_->object && state_->inWorld) pose = state_->object->getWorldTransform();
    // Without a shape the result is a box of zero size at the collider's centre.
    if (!state_->shape) return Bounds(bt::FromBt(pose.getOrigin()), Vector3{});
    btVector3 lo, hi;
    state_->shape->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(bt::FromBt(lo), bt::FromBt(hi));
}

}  // namespace eng
