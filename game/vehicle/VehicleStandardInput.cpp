#include "game/vehicle/VehicleStandardInput.h"

#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Smoothing.h"

namespace {

float NamedAxis(const std::string& name) {
    const eng::InputSystem* input = eng::InputSystem::Current();
    return input ? input->GetAxis(name) : 0.0f;
}

bool KeyHeld(eng::Key key) {
    const eng::InputSystem* input = eng::InputSystem::Current();
    return input && input->GetKey(key);
}

}  // namespace

void VehicleStandardInput::OnEnable() { carInput.Enable(); }

void VehicleStandardInput::OnDisable() { carInput.Disable(); }

void VehicleStandardInput::DriveStep(float forwardSpeed, float currentSteer, float deltaTime) {
    const float steerTarget = carInput.PitchAndYaw().ReadValue<eng::Vector2>().x;
    handbrakeInput = eng::Mathf::Clamp01(NamedAxis(handbrakeAxis));
    float throttle = carInput.Throttle().IsInProgress() ? 1.0f : 0.0f;
    float brake = carInput.Brake().IsInProgress() ? 1.0f : 0.0f;
    if (continuousForwardAndReverse) {
        ForwardAndReverse(forwardSpeed, throttle, brake);
    } else if (KeyHeld(eng::Key::LeftCtrl) || KeyHeld(eng::Key::RightCtrl)) {
        throttle = -brake;
        brake = 0.0f;
    }
    steerInput = eng::Smoothing::SmoothDamp(currentSteer, steerTarget, currentSteerVelocity, steerSmoothTime,
                                            eng::Smoothing::kNoSpeedCap, deltaTime);
    throttleInput = throttle;
    brakeInput = brake;
}

// The brake test comes first, so holding both buttons at a standstill
// reverses.
void VehicleStandardInput::ForwardAndReverse(float forwardSpeed, float& throttle, float& brake) const {
    if (forwardSpeed > 0.1f) return;
    if (brake > 0.1f) {
        throttle = -brake;
        brake = 0.0f;
    } else if (throttle > 0.1f) {
        if (forwardSpeed < -0.1f) {
            // Rolling backwards, the forward button brakes first.
            brake = throttle;
            throttle = 0.0f;
        } else {
            brake = 0.0f;
        }
    } else {
        throttle = 0.0f;
        brake = 0.0f;
    }
}
