#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { Join(); }
void Collider::OnDisable() { Leave(); }
void Collider::OnDestroy() { Leave(); }

void Collider::Join() {
    if (inWorld_) return;
    system_ = &PhysicsSystem::Of(world());
    system_->AddCollider(*this);
}

void Collider::Leave() {
    if (inWorld_ && system_) system_->RemoveCollider(*this);
}

void Collider::Rebuild() {
    const bool wasIn = inWorld_;
    if (wasIn) Leave();
    shape_.reset();
    if (wasIn) Join();
}

btCollisionShape* Collider::EnsureShape() {
    const Vector3 scale = transform().lossyScale();
    if (!shape_ || scale != builtScale_) {
        shape_ = BuildShape(scale);
        builtScale_ = scale;
    }
    return shape_.get();
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    const bool wasIn = inWorld_;
    if (wasIn) Leave();
    isTrigger_ = trigger;
    if (wasIn) Join();
}

void Collider::SetCenter(Vector3 c) {
    center_ = c;
    Rebuild();
}

void Collider::SetFriction(float f) {
    friction_ = f;
    if (object_) object_->setFriction(f);
    if (body_) body_->RebuildShape();
}

void Collider::SetBounciness(float b) {
    bounciness_ = b;
    if (object_) object_->setRestitution(b);
    if (body_) body_->RebuildShape();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (body_) return body_;
    if (follows_) return follows_;
    if (inWorld_) return nullptr;
    return gameObject().GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    const Vector3 offset = t.rotation() * Vector3::Scale(center_, t.lossyScale());
    btTransform pose = bt::ToBt(t.rotation(), t.position() + offset);
    if (object_ && inWorld_) pose = object_->getWorldTransform();
    if (!shape_) return Bounds(bt::FromBt(pose.getOrigin()), Vector3{});
    btVector3 lo, hi;
    shape_->getAabb(pose, lo, hi);
    return Bounds::FromMinMax(bt::FromBt(lo), bt::FromBt(hi));
}

}  // namespace eng
