/*
 * Ramps the platform's speed up while it is toggled on or heading for a target angle, and down to
 * zero otherwise, turning it by that speed each frame.
 */
#include "game/garage/GaragePlatformMovement.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

void GaragePlatformMovement::Update() { Turn(eng::Time::deltaTime()); }

void GaragePlatformMovement::MoveToTargetOrientation(float zAngle) {
    targetZRotation = zAngle;
    movingToTargetRotation = true;
}

void GaragePlatformMovement::Turn(float dt) {
    const float targetSpeed = isRotating || movingToTargetRotation ? rotationSpeed : 0.0f;
    // With the defaults, going from rest to 45 at 10 per second takes 4.5 s.
    currentSpeed = eng::Mathf::MoveTowards(currentSpeed, targetSpeed, acceleration * dt);
    transform().Rotate({0.0f, 0.0f, currentSpeed * dt});
    if (!movingToTargetRotation) return;
    if (std::fabs(transform().eulerAngles().y - targetZRotation) < 1.0f) movingToTargetRotation = false;
}
