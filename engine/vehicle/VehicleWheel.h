#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace eng {

// One wheel of a VehicleController: where it sits, how it is sprung and
// driven, and what it touched in the latest physics step.
struct VehicleWheel {
    // Settings. `position` is the wheel centre in the car's local space with
    // the suspension fully extended; the wheel rises from there by up to
    // `suspensionDistance` as the spring compresses.
    Vector3 position;
    float radius = 0.35f;
    float suspensionDistance = 0.3f;
    bool front = true;  // front axle: steers; takes the front share of the grip
    bool steer = true;
    bool drive = true;
    Handle<Transform> pivot;  // optional: placed, steered and spun each step

    // State of the latest physics step.
    bool grounded = false;
    Vector3 contactPoint;
    Vector3 contactNormal;
    float compression = 0.0f;  // 0 fully extended .. suspensionDistance
    float suspensionForce = 0.0f;
    Vector3 groundVelocity;      // of what the wheel stands on
    float rotationAngle = 0.0f;  // spin in degrees, for the pivot
};

}  // namespace eng
