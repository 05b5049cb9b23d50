#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A box of `size` (full lengths along the object's local axes) around the
// collider's centre.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vector3 size = Vector3::one()) : size_(size) {}
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) override;
    float Volume(Vector3 scale) const override;

private:
    Vector3 size_;
};

}  // namespace eng
