#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Rigidbody;
class Transform;
class VehicleController;
}  // namespace eng

// Carries its object along with another one. The position follows at
// once; the rotation follows at a fixed rate while the car has a wheel
// down and, in the air, at a rate that grows with the car's speed, so a
// tumbling car does not whip the camera around. It reads the car's wheels
// and body, not the car's skills: a camera follows whatever moves.
class Follower : public eng::Component {
public:
    eng::Handle<eng::Transform> influencer;
    // The car's wheels, for its grounded wheel count; none counts as airborne.
    eng::Handle<eng::VehicleController> vehicle;
    float maxVelLerpOnFloor = 0.0f;
    float maxVelLerpOnAir = 0.0f;
    eng::Handle<eng::Rigidbody> rb;
    bool onlyFollowPosition = false;

    void Update() override;

private:
    float RotationRate(float dt) const;
};
