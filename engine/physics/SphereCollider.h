#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A sphere of `radius` around the collider's centre; under a non-uniform
// scale it takes the largest axis.
class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) override;
    float Volume(Vector3 scale) const override;

private:
    float ScaledRadius(Vector3 scale) const;
    float radius_;
};

}  // namespace eng
