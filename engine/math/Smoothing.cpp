/*
 * Moves a value toward a target as a damped spring, with a scalar and a vector overload that
 * follow the same steps. Each call derives its factors in Damping, limits the distance to the
 * target, then advances position and velocity together. The caller's velocity is the sole state
 * carried between calls.
 */
#include "engine/math/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// The damping factor over one step: a cubic approximation of exp(-x) that
// stays stable for long steps.
struct Damping {
    float smoothTime;
    float omega;
    float k;

    Damping(float requestedSmoothTime, float deltaTime) {
        // The floor keeps omega finite when a smooth time of zero or less is requested.
        smoothTime = std::max(0.0001f, requestedSmoothTime);
        omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // At x = 1 this gives 1 / 2.715 = 0.3683, against exp(-1) = 0.3679.
        k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};

}  // namespace

float Smoothing::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    const Damping damp(smoothTime, deltaTime);
    const float maxLag = std::fabs(maxSpeed) * damp.smoothTime;  // a negative cap would invert the clamp
    const float change = std::clamp(current - target, -maxLag, maxLag);
    // With current 0, target 100, a speed cap of 10 and a smooth time of 1, change is -10 and the
    // step aims at 10.
    const float cappedTarget = current - change;
    const float tmp = (velocity + damp.omega * change) * deltaTime;
    velocity = (velocity - damp.omega * tmp) * damp.k;
    float output = cappedTarget + (change + tmp) * damp.k;
    const bool overshot = (target - current > 0.0f) ? output > target : output <= target;
    if (overshot) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Vector3 Smoothing::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime) {
    const Damping damp(smoothTime, deltaTime);
    // Limiting the length, not the components, keeps the direction toward the target.
    const Vector3 change = Vector3::ClampMagnitude(current - target, maxSpeed * damp.smoothTime);
    const Vector3 cappedTarget = current - change;
    const Vector3 tmp = (velocity + change * damp.omega) * deltaTime;
    velocity = (velocity - tmp * damp.omega) * damp.k;
    Vector3 output = cappedTarget + (change + tmp) * damp.k;
    // A positive dot product means the output lies beyond the target as seen from the starting
    // point.
    if (Vector3::Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vector3::zero();
    }
    return output;
}

}  // namespace eng
