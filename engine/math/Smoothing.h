#pragma once

#include <limits>

#include "engine/math/Vector3.h"

namespace eng {

// Critically damped smoothing toward a moving target: the value follows
// the target without overshooting it, its speed kept in `velocity` between
// calls. Steer input and hover heights use it.
class Smoothing {
public:
    static constexpr float kNoSpeedCap = std::numeric_limits<float>::infinity();

    // One step of `deltaTime` seconds from `current` toward `target`,
    // settling in about `smoothTime` seconds; `maxSpeed` caps how far the
    // value may lag behind the target. Never passes the target: when a
    // step would, it lands on the target and the velocity becomes zero.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

}  // namespace eng
