/*
 * Adds a fading noise offset to the follow camera after its controller has placed it. TriggerShake
 * only stores the strength and starts the timer; the subscription made on enabling then runs
 * ApplyShake, which counts the timer down and adds what Offset returns. The controller found on
 * enabling is kept, so that disabling unsubscribes from the same one.
 */
#include "game/camera/VehicleCameraShake.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/PerlinNoise.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "game/camera/CameraShakeManager.h"

void VehicleCameraShake::OnEnable() {
    CameraShakeManager::RegisterController(this);
    camera_ = gameObject().GetComponent<eng::VehicleCameraController>();
    if (eng::VehicleCameraController* camera = camera_.get())
        placedSubscription_ = camera->cameraPlaced.Subscribe([this](float dt) { ApplyShake(dt); });
}

void VehicleCameraShake::OnDisable() {
    if (eng::VehicleCameraController* camera = camera_.get()) camera->cameraPlaced.Unsubscribe(placedSubscription_);
    camera_.reset();
}

void VehicleCameraShake::TriggerShake(float duration, float intensity) {
    if (!enableShake) return;
    shakeIntensity = intensity;
    shakeDuration = duration;
    m_shakeTimer = duration;
}

void VehicleCameraShake::ApplyShake(float deltaTime) {
    if (m_shakeTimer <= 0.0f) return;
    // The last frame of a shake lands on zero rather than overshooting
    // into a reversed offset.
    m_shakeTimer = std::max(0.0f, m_shakeTimer - deltaTime);
    eng::Transform& camera = transform();
    camera.SetPosition(camera.position() + Offset(eng::Time::time(), m_shakeTimer));
}

eng::Vector3 VehicleCameraShake::Offset(double time, float timeLeft) const {
    // Keeps the division by the duration below from dividing by zero.
    if (shakeDuration <= 0.0f) return eng::Vector3::zero();
    const float t = static_cast<float>(time);
    // The axes sample the noise along different lines, so x and y do not move in step.
    const float nx = eng::PerlinNoise::Sample(10.0f * t, 0.0f);
    const float ny = eng::PerlinNoise::Sample(0.0f, 10.0f * t);
    const float fade = timeLeft / shakeDuration;
    // Noise from 0 to 1 is mapped to -1 to 1. With 0.1 s of 0.5 s left the fade is 0.2, so noise
    // 0.75 at intensity 0.1 gives 0.2 * 0.5 * 0.1 = 0.01.
    return {fade * (2.0f * nx - 1.0f) * shakeIntensity, fade * (2.0f * ny - 1.0f) * shakeIntensity, 0.0f};
}
