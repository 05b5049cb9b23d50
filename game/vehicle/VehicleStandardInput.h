#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/Key.h"
#include "game/vehicle/CarInputMap.h"

// Drives the car's wheeled-vehicle controller from the car's input actions:
// smoothed steering from the stick, throttle and brake from their buttons
// (one pair of buttons for forward and reverse), the handbrake from a named
// axis, and a reset on a key.
class VehicleStandardInput : public eng::Component {
public:
    enum class ThrottleAndBrakeInput { SingleAxis = 0, SeparateAxes = 1 };

    float steerSmoothTime = 0.1f;
    bool continuousForwardAndReverse = true;
    // Kept for the scene; the buttons of the input asset drive instead.
    ThrottleAndBrakeInput throttleAndBrakeInput = ThrottleAndBrakeInput::SeparateAxes;
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string throttleAxis = "Fire2";
    std::string brakeAxis = "Fire3";
    std::string handbrakeAxis = "Jump";
    eng::Key resetVehicleKey = eng::Key::Enter;

    // The inputs of the latest physics step, as written to the controller.
    float steerInput = 0.0f;
    float throttleInput = 0.0f;
    float brakeInput = 0.0f;
    float handbrakeInput = 0.0f;

    // One physics step's inputs for a car moving at `forwardSpeed` (m/s,
    // negative backwards) whose controller steers at `currentSteer`.
    void DriveStep(float forwardSpeed, float currentSteer, float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ForwardAndReverse(float forwardSpeed, float& throttle, float& brake) const;

    float currentSteerVelocity = 0.0f;
    CarInputMap carInput;
};
