/*
 * Keeps each object's local pose and parent links, and works out world values by walking up the
 * parents on every read. World setters convert to local space and go through the local setters,
 * which stamp the change. Each transform also carries the number of watches in its subtree, so a
 * change knows without searching whether anything watched depends on it. Relinking has to move
 * those counts from the old ancestors to the new ones.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

Transform::~Transform() = default;

void Transform::Touch() { changeStamp_ = owner_->world().changes().Tick(watchesInSubtree_ > 0); }

void Transform::Watch() {
    ++watches_;
    CountWatchesBelow(this, 1);
}

// A surplus call is ignored; otherwise it would take away watches that belong to descendants from
// the counts above.
void Transform::Unwatch() {
    if (watches_ == 0) return;
    --watches_;
    CountWatchesBelow(this, -1);
}

void Transform::CountWatchesBelow(Transform* from, int n) {
    for (Transform* t = from; t; t = t->parent_) t->watchesInSubtree_ += n;
}

// The parent stands on the left, so a point passes through the local matrix first and through the
// outermost parent last.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// An object's own rotation and scale do not move its origin, so only the parent's matrix applies.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

// Solves parent * local = q for the local rotation.
void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

Vector3 Transform::TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Transform::InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

// Order picks the axes: r on the left turns about world axes, r on the right about the object's
// own.
void Transform::Rotate(Vector3 eulerDeg, bool worldSpace) {
    Quaternion r = Quaternion::Euler(eulerDeg);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 dir = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation is left
    // as it is.
    if (dir.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    // Must precede clearing parent_, because the walk that lowers the ancestors' counts starts
    // there.
    CountWatchesBelow(parent_, -watchesInSubtree_);
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the parent links would make every walk up the chain endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("Cannot parent \"" + owner_->name() + "\" under its own descendant");
        return;
    }
    // Read before relinking, since these values depend on the old parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        CountWatchesBelow(parent_, watchesInSubtree_);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scaled 2 gives local 3. Under a parent scaled 0 no local
        // value can restore it, so the world value is used.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Needed when the local pose is kept: no setter has run, yet the world pose may have changed.
    Touch();
    owner_->RefreshActive();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so with three siblings an index of 5 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// With several children of the same name, a path that fails under one is tried under the next. An
// empty result is null.
Transform* Transform::Find(const std::string& name) const {
    std::size_t slash = name.find('/');
    std::string head = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->name() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Starts at this transform itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace eng
