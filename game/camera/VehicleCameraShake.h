#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace eng {
class VehicleCameraController;
}

// The shake of the follow camera. It sits on the camera object beside the
// vehicle camera controller and registers with CameraShakeManager each
// time it is enabled. A shake offsets the camera along world x and y by a
// noise pattern that fades from the full intensity to nothing over its
// duration; a new shake replaces the running one at once.
class VehicleCameraShake : public eng::Component {
public:
    bool enableShake = true;
    float shakeIntensity = 0.1f;
    float shakeDuration = 0.5f;
    float m_shakeTimer = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    void TriggerShake(float duration, float intensity);
    // Moves the camera by this frame's shake; the controller calls it after
    // it has placed the camera, with the time step it used.
    void ApplyShake(float deltaTime);

    // The offset the running shake gives at game time `time` with
    // `timeLeft` of it to go.
    eng::Vector3 Offset(double time, float timeLeft) const;

private:
    // The follow camera on this object tells when it has placed the camera.
    eng::Handle<eng::VehicleCameraController> camera_;
    int placedSubscription_ = 0;
};
