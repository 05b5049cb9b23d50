#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A capsule along one local axis (`direction` 0 = x, 1 = y, 2 = z) whose
// full length `height` includes both rounded ends; a height below twice
// the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider(float radius = 0.5f, float height = 2.0f, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) override;
    float Volume(Vector3 scale) const override;

private:
    // Scaled radius and length of the straight middle part.
    void Dimensions(Vector3 scale, float& radius, float& middle) const;
    float radius_;
    float height_;
    int direction_;
};

}  // namespace eng
