/*
 * Each frame copies the target's position, then turns a fraction of the way to its rotation, with
 * RotationRate choosing that fraction.
 */
#include "game/camera/Follower.h"

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

void Follower::Update() {
    const eng::Transform* target = influencer.get();
    if (!target) return;  // until the scene's car is made
    transform().SetPosition(target->position());
    if (onlyFollowPosition) return;
    const float rate = eng::Mathf::Clamp01(RotationRate(eng::Time::deltaTime()));
    transform().SetRotation(eng::Quaternion::Slerp(transform().rotation(), target->rotation(), rate));
}

// Returns a fraction for this frame, unclamped; Update limits it to 1. In the air, speed 20,
// factor 0.1 and dt 0.02 give 0.04. Without a body the speed is 0 and the rotation holds.
float Follower::RotationRate(float dt) const {
    const eng::VehicleController* car = vehicle.get();
    if (car && car->groundedWheelCount() >= 1) return maxVelLerpOnFloor * dt;
    const eng::Rigidbody* body = rb.get();
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    return speed * maxVelLerpOnAir * dt;
}
