#include "engine/vehicle/VehicleCameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

void VehicleCameraController::OnEnable() { SnapToTarget(); }

Vector3 VehicleCameraController::TargetVelocity() const {
    const Transform* t = target.get();
    const Rigidbody* rb = t ? t->gameObject().GetComponentInParent<Rigidbody>() : nullptr;
    return rb ? rb->velocity() : Vector3{};
}

Vector3 VehicleCameraController::Desired() const {
    const Transform& t = *target.get();
    Vector3 back = Vector3{t.forward().x, 0.0f, t.forward().z}.normalized();
    // Upside down or straight up a wall the heading says little; keep the
    // camera where it was looking from.
    if (back.sqrMagnitude() == 0.0f) back = Vector3{t.position().x - eased_.x, 0.0f, t.position().z - eased_.z}.normalized();
    return t.position() - back * followDistance + Vector3::up() * followHeight;
}

Vector3 VehicleCameraController::LookPoint() const {
    return target->position() + Vector3::up() * lookHeight + TargetVelocity() * lookAhead;
}

void VehicleCameraController::SnapToTarget() {
    if (!target) return;
    eased_ = Desired();
    placed_ = true;
    transform().SetPosition(eased_);
    transform().LookAt(LookPoint());
}

void VehicleCameraController::LateUpdate() {
    if (!target) return;
    const Clock& clock = world().clock();
    const float dt = ignoreTimeScale ? clock.unscaledDeltaTime : clock.deltaTime;
    if (!placed_) SnapToTarget();
    const float k = smoothTime > 0.0f ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
    eased_ = Vector3::Lerp(eased_, Desired(), k);
    transform().SetPosition(eased_);
    transform().LookAt(LookPoint());
    cameraPlaced.Invoke(dt);
}

}  // namespace eng
