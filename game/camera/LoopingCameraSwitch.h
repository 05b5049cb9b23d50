#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Collider;
class VehicleCameraController;
}  // namespace eng

// A trigger volume (a loop, a tunnel) that lifts the follow camera while a
// vehicle is inside and brings it back down when the vehicle leaves. Every
// collider entering records the height to come back to; only vehicles
// start a change.
class LoopingCameraSwitch : public eng::Component {
public:
    eng::Handle<eng::VehicleCameraController> vehicleCamera;
    float targetHeight = 3.0f;
    float transitionDuration = 1.0f;
    float initialHeight = 0.0f;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    static bool IsVehicle(const eng::Collider& collider);
    void TweenHeightTo(float height);
};
