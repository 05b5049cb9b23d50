/*
 * Turns two axis values into a camera placement. LateUpdate sets the whole placement from the
 * target, while TurnPlaced adjusts one already made; turnsPlacedCamera decides which of them acts,
 * and without a target neither does.
 */
#include "engine/camera/OrbitCamera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace eng {

void OrbitCamera::SetXAxisValue(float degrees) {
    // fmod keeps the sign, so -30 needs the added turn to become 330.
    xAxis_ = std::fmod(degrees, 360.0f);
    if (xAxis_ < 0.0f) xAxis_ += 360.0f;
}

void OrbitCamera::SetYAxisValue(float value) { yAxis_ = Mathf::Clamp01(value); }

Vector3 OrbitCamera::OrbitPosition(Vector3 centre) const {
    const float angle = xAxis_ * Mathf::Deg2Rad;
    const float height = Mathf::Lerp(bottomHeight, topHeight, yAxis_);
    return centre + Vector3{-std::sin(angle) * radius, height, -std::cos(angle) * radius};
}

void OrbitCamera::TurnPlaced() {
    const Transform* target = follow.get();
    if (!turnsPlacedCamera || !target) return;
    const Quaternion yaw = Quaternion::AngleAxis(xAxis_, Vector3::up());
    const Vector3 pivot = target->position();
    // Each half scales by its own height: with the defaults, 0.25 lowers by 0.25 and 1 lifts by 5.
    const float lift =
        yAxis_ < kCentreY ? (yAxis_ - kCentreY) / kCentreY * bottomHeight : (yAxis_ - kCentreY) / kCentreY * topHeight;
    // Builds on the current placement, so repeated calls without a fresh one add up.
    transform().SetPosition(pivot + yaw * (transform().position() - pivot) + Vector3::up() * lift);
    transform().SetRotation(yaw * transform().rotation());
}

void OrbitCamera::LateUpdate() {
    const Transform* target = follow.get();
    if (!target || turnsPlacedCamera) return;
    transform().SetPosition(OrbitPosition(target->position()));
    transform().LookAt(target->position());
}

}  // namespace eng
