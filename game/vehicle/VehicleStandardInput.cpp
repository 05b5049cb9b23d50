/*
 * Turns player input into steer, throttle, brake and handbrake values and writes them to a vehicle
 * controller at each physics step. FixedUpdate gets the four values from Read, hands them over,
 * then carries out a requested reset. Read passes the pedals through ForwardAndReverse and the
 * steering through SteerToward; both depend on the controller's present speed or steering, so they
 * must run before the new values are written.
 */
#include "game/vehicle/VehicleStandardInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "game/state/AccessibilityOptions.h"

namespace {

float NamedAxis(const std::string& name) {
    const eng::InputSystem* input = eng::InputSystem::Current();
    return input ? input->GetAxis(name) : 0.0f;
}

bool KeyHeld(eng::Key key) {
    const eng::InputSystem* input = eng::InputSystem::Current();
    return input && input->GetKey(key);
}

bool ResetPressed(eng::Key key, eng::Gamepad::Button padButton) {
    const eng::InputSystem* input = eng::InputSystem::Current();
    return input && (input->GetKeyDown(key) || input->GetPadButtonDown(padButton));
}

}  // namespace

void VehicleStandardInput::Awake() {
    // A controller that is already set is kept; the lookup on this object is only the fallback.
    if (!target) target = gameObject().GetComponent<eng::VehicleController>();
}

void VehicleStandardInput::OnEnable() { carInput.Enable(); }

void VehicleStandardInput::OnDisable() { carInput.Disable(); }

void VehicleStandardInput::FixedUpdate() {
    eng::VehicleController* controller = target.get();
    if (!controller) return;  // the car switcher's swap may give it one later
    if (ResetPressed(resetVehicleKey, resetVehiclePadButton)) m_doReset = true;
    const Inputs in = Read(*controller, eng::Time::deltaTime());
    controller->SetSteerInput(in.steer);
    controller->SetThrottleInput(in.throttle);
    controller->SetBrakeInput(in.brake);
    controller->SetHandbrakeInput(in.handbrake);
    // The flag is cleared once the reset is done, so one request resets the car once.
    if (m_doReset) {
        controller->ResetVehicle();
        m_doReset = false;
    }
}

VehicleStandardInput::Inputs VehicleStandardInput::Read(const eng::VehicleController& controller, float deltaTime) {
    Inputs in;
    const float x = carInput.PitchAndYaw().ReadValue<eng::Vector2>().x;
    // The power is taken of the magnitude and the sign put back after, since pow of a negative
    // base with a fractional exponent is NaN. At exponent 1.5, -0.25 becomes -0.125.
    const float steerTarget = std::copysign(std::pow(std::fabs(x), stickResponseExponent), x);
    const float held = eng::Mathf::Clamp01(NamedAxis(handbrakeAxis));
    // Held, the axis's own depth brakes; switched on, the full handbrake.
    const bool toggle = AccessibilityOptions::handbrakeToggle();
    const bool down = handbrakeButton_.Down(held > 0.0f, toggle);
    in.handbrake = toggle ? (down ? 1.0f : 0.0f) : held;
    in.throttle = carInput.Throttle().IsInProgress() ? 1.0f : 0.0f;
    in.brake = carInput.Brake().IsInProgress() ? 1.0f : 0.0f;
    if (continuousForwardAndReverse) {
        ForwardAndReverse(controller.speed(), in.throttle, in.brake);
    } else if (KeyHeld(eng::Key::LeftCtrl) || KeyHeld(eng::Key::RightCtrl)) {
        // Ctrl turns the brake button into reverse: brake 1 gives throttle -1. The throttle button
        // is overridden, so alone it gives no drive while Ctrl is held.
        in.throttle = -in.brake;
        in.brake = 0.0f;
    }
    // The ramp starts from the controller's own steering value, so no copy is kept here.
    in.steer = SteerToward(controller.steerInput(), steerTarget, deltaTime);
    return in;
}

// Away from the centre at the ramp's pace, toward it (and through it, to
// the other side) at the return's.
float VehicleStandardInput::SteerToward(float current, float target, float deltaTime) const {
    // From 0.5 to 1 is outward, but 0.5 to -1 is not, as the product is negative. From exactly 0,
    // a nonzero target counts as outward.
    const bool outward = std::fabs(target) > std::fabs(current) && current * target >= 0.0f;
    const float seconds = outward ? steerRampTime : steerReturnTime;
    // The largest change in this step: 0.02 s over a 0.3 s ramp gives about 0.067. With a time of
    // zero, 2 spans the whole way from -1 to 1, so the steering jumps at once.
    const float most = seconds > 0.0f ? deltaTime / seconds : 2.0f;
    return current + std::clamp(target - current, -most, most);
}

// The brake test comes first, so holding both buttons at a standstill
// reverses.
void VehicleStandardInput::ForwardAndReverse(float forwardSpeed, float& throttle, float& brake) const {
    // Above this speed the pedals keep their plain meaning, so the brake button slows the car
    // before it can reverse it.
    if (forwardSpeed > 0.1f) return;
    if (brake > 0.1f) {
        throttle = -brake;
        brake = 0.0f;
    } else if (throttle > 0.1f) {
        // At speed -2 a throttle of 1 becomes brake 1 and throttle 0; from -0.1 upward the
        // throttle passes through and drives forward.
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
