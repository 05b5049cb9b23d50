/*
 * Changes the follow camera's height while a vehicle is in a trigger volume. Entering records the
 * current height and tweens to targetHeight; leaving tweens to the recorded height.
 */
#include "game/camera/LoopingCameraSwitch.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "engine/vehicle/VehicleController.h"

void LoopingCameraSwitch::OnTriggerEnter(eng::Collider& other) {
    eng::VehicleCameraController* camera = vehicleCamera.get();
    if (!BF_ASSERT(camera, "LoopingCameraSwitch: no vehicle camera to raise")) return;
    initialHeight = camera->followHeight;
    if (IsVehicle(other)) TweenHeightTo(targetHeight);
}

void LoopingCameraSwitch::OnTriggerExit(eng::Collider& other) {
    if (vehicleCamera && IsVehicle(other)) TweenHeightTo(initialHeight);
}

// Searches up the parents, so a collider on a child object of the car counts too.
bool LoopingCameraSwitch::IsVehicle(const eng::Collider& collider) {
    return collider.gameObject().GetComponentInParent<eng::VehicleController>() != nullptr;
}

// A running change is left to run: the newer tween simply wins each frame.
void LoopingCameraSwitch::TweenHeightTo(float height) {
    // The tween's callbacks capture a handle instead of the raw pointer, as the camera may be
    // destroyed while the tween runs; they then read 0 and write nothing.
    eng::VehicleCameraController* camera = vehicleCamera.get();
    eng::Handle<eng::VehicleCameraController> handle = camera;
    eng::Tweens::To<float>([handle] { return handle ? handle->followHeight : 0.0f; },
                           [handle](float h) {
                               if (handle) handle->followHeight = h;
                           },
                           height, transitionDuration)
        .SetTarget(camera);
}
