/*
 * Smooths the look input, applies its larger axis to the active cameras, then lets Recenter pull
 * them back once the stick has rested long enough.
 */
#include "game/camera/FreeLookCamera.h"

#include <cmath>

#include "engine/camera/OrbitCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void FreeLookCamera::Update() { Look(lookInput ? lookInput() : eng::Vector2{}, eng::Time::deltaTime()); }

void FreeLookCamera::Look(eng::Vector2 look, float dt) {
    // The share of the gap closed this frame: 0.1 at dt 0.02 and factor 5. The clamp prevents
    // overshoot on long frames.
    const float k = eng::Mathf::Clamp01(dt * smoothingFactor);
    smoothedDelta = smoothedDelta + (look - smoothedDelta) * k;
    const bool horizontal = std::fabs(smoothedDelta.x) > std::fabs(smoothedDelta.y);
    for (const auto& handle : cameras) {
        eng::OrbitCamera* camera = handle.get();
        if (!camera || !camera->gameObject().activeSelf()) continue;
        if (horizontal)
            camera->SetXAxisValue(camera->xAxisValue() + smoothedDelta.x * cameraLookSpeedHorizontal * dt);
        else
            camera->SetYAxisValue(camera->yAxisValue() + smoothedDelta.y * cameraLookSpeedVertical * dt);
    }
    Recenter(look, dt);
}

void FreeLookCamera::Recenter(eng::Vector2 look, float dt) {
    // Uses the raw input, so the wait starts at release even while the smoothed value is still
    // dying away.
    released_ = look.magnitude() > 0.0f ? 0.0f : released_ + dt;
    if (!recenter || released_ < recenterWait) return;
    const float k = eng::Mathf::Clamp01(dt * recenterRate);
    for (const auto& handle : cameras) {
        eng::OrbitCamera* camera = handle.get();
        if (!camera || !camera->gameObject().activeSelf()) continue;
        // DeltaAngle takes the short way round: from 350 degrees the difference is +10, not -350.
        camera->SetXAxisValue(camera->xAxisValue() + eng::Mathf::DeltaAngle(camera->xAxisValue(), 0.0f) * k);
        camera->SetYAxisValue(camera->yAxisValue() + (eng::OrbitCamera::kCentreY - camera->yAxisValue()) * k);
    }
}
