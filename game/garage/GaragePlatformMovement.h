#pragma once

#include "engine/core/Component.h"

// The garage's turning platform. It speeds up to `rotationSpeed` and slows
// to rest at `acceleration`, turning about its own forward axis (the
// platform model stands with that axis up). A turn to a target angle turns
// it until its world y angle is within a degree of the target.
class GaragePlatformMovement : public eng::Component {
public:
    float rotationSpeed = 45.0f;  // degrees per second
    float acceleration = 10.0f;   // degrees per second per second
    float currentSpeed = 0.0f;
    bool isRotating = false;
    float targetZRotation = 0.0f;
    bool movingToTargetRotation = false;

    void Update() override;
    void ToggleRotation() { isRotating = !isRotating; }
    void MoveToTargetOrientation(float zAngle);

    // One frame of `dt` seconds.
    void Turn(float dt);
};
