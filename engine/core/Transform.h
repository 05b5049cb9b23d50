#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace eng {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, and
// its place in the hierarchy. World values are derived from the parent
// chain on each read, so they are never stale after a parent moves; what a
// system derives from them itself (a collider's place in the physics) it
// keeps fresh through change stamps and watching.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform() override;

    GameObject& gameObject() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Touch();
    }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Touch();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 position() const;
    Quaternion rotation() const;
    // The scale along each axis as seen from the world, ignoring skew.
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    // Like TransformDirection, but scaled too.
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    // Rotates by Euler degrees about local axes (or world axes).
    void Rotate(Vector3 eulerDeg, bool worldSpace = false);
    void LookAt(Vector3 target, Vector3 up = Vector3::up());

    Transform* parent() const { return parent_; }
    // With `worldPositionStays` the world pose is kept and the local pose
    // recomputed; without it the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A direct child by name, or a descendant by a path of names such as
    // "Body/Nozzle".
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform& other) const;

    // The world's change clock (see ChangeClock) at the last change of this
    // transform's local pose or parent. The largest stamp up the parent
    // chain grows whenever the world pose may have changed, which is how a
    // system notices a pose set from outside without recomputing it.
    std::uint64_t changeStamp() const { return changeStamp_; }

    // A system that keeps something derived from this transform's world
    // pose or its object's layer watches it while it does. Any change of
    // the pose, of a parent's pose, of the parent links above it or of the
    // layer then advances the clock's last watched change; changes to
    // transforms with nothing watched below them do not, so a frame in
    // which nothing watched moved costs the watcher one comparison.
    // Watches are counted: each Watch needs its Unwatch.
    void Watch();
    void Unwatch();
    bool watched() const { return watches_ > 0; }

private:
    friend class World;
    void Touch();
    void DetachFromParent();
    // Adds `n` watches below to `from` and every transform above it.
    static void CountWatchesBelow(Transform* from, int n);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    std::uint64_t changeStamp_ = 0;
    int watches_ = 0;
    int watchesInSubtree_ = 0;  // this transform's and all its descendants'
};

}  // namespace eng
