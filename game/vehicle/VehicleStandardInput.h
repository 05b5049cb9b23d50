#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/vehicle/VehicleController.h"
#include "game/vehicle/CarInputMap.h"

// Drives the car's wheeled-vehicle controller from the car's input actions:
// steering from the stick or the keys, throttle and brake from their buttons
// (one pair of buttons for forward and reverse), the handbrake from a named
// axis, and a reset on a key. Its physics step writes the inputs the
// controller's step of that physics step uses when this component comes
// before the controller on the car's object, and the next step's otherwise.
class VehicleStandardInput : public eng::Component {
public:
    enum class ThrottleAndBrakeInput { SingleAxis = 0, SeparateAxes = 1 };

    // Seconds the steering takes from straight ahead to full lock, and from
    // full lock back to straight ahead: a key held turns the wheels in over
    // a moment instead of at once, and letting go straightens them sooner.
    float steerRampTime = 0.3f;
    float steerReturnTime = 0.15f;
    // A stick's deflection (past its dead zone) to this power steers: fine
    // near the centre, full lock at full deflection. Keys steer fully.
    float stickResponseExponent = 1.5f;
    // The controller driven; taken from this object when unset.
    eng::Handle<eng::VehicleController> target;
    bool continuousForwardAndReverse = true;
    // Kept for the scene; the buttons of the input asset drive instead.
    ThrottleAndBrakeInput throttleAndBrakeInput = ThrottleAndBrakeInput::SeparateAxes;
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string throttleAxis = "Fire2";
    std::string brakeAxis = "Fire3";
    std::string handbrakeAxis = "Jump";
    eng::Key resetVehicleKey = eng::Key::Enter;
    // The pad's way to the same reset.
    eng::Gamepad::Button resetVehiclePadButton = eng::Gamepad::Button::LeftStickPress;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    struct Inputs {
        float steer = 0.0f;
        float throttle = 0.0f;
        float brake = 0.0f;
        float handbrake = 0.0f;
    };

    Inputs Read(const eng::VehicleController& controller, float deltaTime);
    void ForwardAndReverse(float forwardSpeed, float& throttle, float& brake) const;
    float SteerToward(float current, float target, float deltaTime) const;

    bool m_doReset = false;
    CarInputMap carInput;
};
