#include "engine/vehicle/VehicleCameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {
constexpr float kFocusLookReach = 12.0f;
// The cosine past which a focus counts as behind the target (about 110 degrees).
constexpr float kFocusBehind = -0.35f;
}  // namespace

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
    if (back.sqrMagnitude() == 0.0f)
        back = Vector3{t.position().x - eased_.x, 0.0f, t.position().z - eased_.z}.normalized();
    float rise = 0.0f;
    if (focus) {
        const Vector3 toFocus = Vector3{focus->x - t.position().x, 0.0f, focus->z - t.position().z}.normalized();
        // Mostly toward the focus, a little along the heading. A focus well
        // behind the target leaves the camera behind it: in front of a car
        // the view would turn the steering round.
        const Vector3 blended = (toFocus * 0.75f + back * 0.25f).normalized();
        const bool ahead = Vector3::Dot(toFocus, back) > kFocusBehind;
        if (ahead && toFocus.sqrMagnitude() > 0.0f && blended.sqrMagnitude() > 0.0f) back = blended;
        rise = focusRise;
    }
    return t.position() - back * followDistance + Vector3::up() * (followHeight + rise);
}

Vector3 VehicleCameraController::LookPoint() const {
    const Vector3 own = target->position() + Vector3::up() * lookHeight + TargetVelocity() * lookAhead;
    if (!focus) return own;
    // A far focus would pull the view off the target: the look moves at
    // most a dozen metres toward it.
    Vector3 toward = (*focus - own) * focusLookShare;
    if (toward.magnitude() > kFocusLookReach) toward = toward.normalized() * kFocusLookReach;
    return own + toward;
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
