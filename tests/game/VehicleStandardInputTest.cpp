/*
 * Sets keys, triggers and the stick by hand, lets VehicleStandardInput turn them into driving
 * inputs, and checks what arrives at a VehicleController. A test builds a Car, sets controls with
 * Hold, runs a frame with Step and then reads the controller, so a control has no visible effect
 * until a Step has run. Controls keep their value from one Step to the next, while a new Car
 * brings a fresh world and input system. The settings store is shared between cars, so a test that
 * writes to it has to clear up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/state/AccessibilityOptions.h"
#include "game/vehicle/VehicleStandardInput.h"

using namespace eng;

namespace {

// A car floating without gravity, its controller switched off so that only
// the inputs written to it change; its speed is set by hand.
struct Car {
    // Declared first because physics and input are initialised from it, and members are
    // initialised in the order of their declaration.
    World world;
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    InputSystem& input = world.AddSystem<InputSystem>();
    GameObject* car = nullptr;
    Rigidbody* rb = nullptr;
    VehicleStandardInput* driver = nullptr;
    // Stays null when the car is built without a controller; such a test must not read it.
    VehicleController* controller = nullptr;

    explicit Car(bool withController = true) {
        world.BeginBatch();
        car = &world.CreateGameObject("Car");
        rb = &car->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        car->AddComponent<BoxCollider>(Vector3{2.0f, 1.0f, 4.0f});
        driver = &car->AddComponent<VehicleStandardInput>();
        if (withController) {
            controller = &car->AddComponent<VehicleController>();
            controller->wheels.resize(4);
            controller->SetEnabled(false);
        }
        world.EndBatch();
    }

    // Releasing a control takes a second call with the value 0. A control that is not accepted
    // fails the test by name but does not stop it.
    void Hold(const std::vector<const char*>& controls, float value = 1.0f) {
        for (const char* c : controls) EXPECT_TRUE(input.SetControl(c, value)) << c;
    }
    // One frame with one physics step, the car moving at `speed` along its forward axis.
    void Step(float speed = 0.0f) {
        // Set anew before each frame, so the speed is the argument's whatever the last step did,
        // and Step() without one halts the car. World z is the car's forward axis as long as
        // nothing turns it.
        rb->SetVelocity({0.0f, 0.0f, speed});
        world.Frame(0.02f);
    }
};

// One row: the controls held at full, the car's speed (negative is rolling back), and the two
// inputs expected. A negative throttle means reverse.
struct DriveCase {
    const char* label;
    std::vector<const char*> held;
    float speed;
    float throttle;
    float brake;
};

}  // namespace

class ForwardAndReverse : public ::testing::TestWithParam<DriveCase> {};

TEST_P(ForwardAndReverse, OneButtonPairDrivesBothWays) {
    Car car;
    car.Hold(GetParam().held);
    car.Step(GetParam().speed);
    EXPECT_EQ(car.controller->throttleInput(), GetParam().throttle);
    EXPECT_EQ(car.controller->brakeInput(), GetParam().brake);
}

// The brake key reverses up to a forward speed of 0.1 and brakes at 0.5; the throttle key still
// drives at -0.05 but brakes at -0.5. With both keys held, reverse wins at standstill, while at
// 0.5 both inputs pass through as 1. The labels become test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForwardAndReverse,
    ::testing::Values(DriveCase{"Idle", {}, 0.0f, 0.0f, 0.0f},
                      DriveCase{"ThrottleAtStandstill", {"<Keyboard>/n"}, 0.0f, 1.0f, 0.0f},
                      DriveCase{"BrakeAtStandstillReverses", {"<Keyboard>/v"}, 0.0f, -1.0f, 0.0f},
                      DriveCase{"BothAtStandstillReverses", {"<Keyboard>/n", "<Keyboard>/v"}, 0.0f, -1.0f, 0.0f},
                      DriveCase{"ThrottleRollingBackBrakes", {"<Keyboard>/n"}, -0.5f, 0.0f, 1.0f},
                      DriveCase{"ThrottleCreepingBackDrives", {"<Keyboard>/n"}, -0.05f, 1.0f, 0.0f},
                      DriveCase{"BrakeRollingBackReverses", {"<Keyboard>/v"}, -3.0f, -1.0f, 0.0f},
                      DriveCase{"BrakeMovingForwardBrakes", {"<Keyboard>/v"}, 0.5f, 0.0f, 1.0f},
                      DriveCase{"BothMovingForward", {"<Keyboard>/n", "<Keyboard>/v"}, 0.5f, 1.0f, 1.0f},
                      DriveCase{"BrakeAtTheThresholdReverses", {"<Keyboard>/v"}, 0.1f, -1.0f, 0.0f},
                      DriveCase{"GamepadTriggers", {"<Gamepad>/rightTrigger"}, 2.0f, 1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(VehicleStandardInput, TriggerBelowThePressPointDoesNotDrive) {
    Car car;
    car.input.SetControl("<Gamepad>/rightTrigger", 0.45f);
    car.input.SetControl("<Gamepad>/leftTrigger", 0.55f);
    // At 5 the car is moving forward, so the left trigger brakes instead of reversing. It gives a
    // full 1 at 0.55, not 0.55: a trigger counts as pressed or not.
    car.Step(5.0f);
    EXPECT_EQ(car.controller->throttleInput(), 0.0f);
    EXPECT_EQ(car.controller->brakeInput(), 1.0f);
}

TEST(VehicleStandardInput, WithoutContinuousDrivingControlTurnsBrakeIntoReverse) {
    Car car;
    car.driver->continuousForwardAndReverse = false;
    car.Hold({"<Keyboard>/v"});
    // At standstill this key would reverse in the continuous mode; here it stays a plain brake.
    car.Step();
    EXPECT_EQ(car.controller->throttleInput(), 0.0f);
    EXPECT_EQ(car.controller->brakeInput(), 1.0f);
    // The brake key is still down from the first Hold, and the two together give reverse.
    car.Hold({"<Keyboard>/rightCtrl"});
    car.Step();
    EXPECT_EQ(car.controller->throttleInput(), -1.0f);
    EXPECT_EQ(car.controller->brakeInput(), 0.0f);
}

TEST(VehicleStandardInput, HandbrakeStaysWithinZeroAndOne) {
    Car car;
    car.Hold({"<Keyboard>/space"});
    car.Step();
    EXPECT_EQ(car.controller->handbrakeInput(), 1.0f);
    // An axis that reads negative is clamped.
    car.driver->handbrakeAxis = "Horizontal";
    // Space is still down but no longer counts, as the handbrake now reads another axis.
    car.Hold({"<Keyboard>/a"});
    car.Step();
    EXPECT_EQ(car.controller->handbrakeInput(), 0.0f);
}

// Held, the handbrake follows the key; on toggle a press pulls it and
// keeps it on with the key up, and the next press lets it off.
TEST(VehicleStandardInput, TheHandbrakeIsHeldOrToggledAsChosen) {
    struct Step {
        float key;
        float held;
        float toggled;
    };
    // The second step repeats the first with the key still down, and the toggled value stays 1:
    // the press flips it, not the key being down. The fifth step is the second press and lets it
    // off, the seventh pulls it again.
    const Step steps[] = {{1, 1, 1}, {1, 1, 1}, {0, 0, 1}, {0, 0, 1}, {1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 1}};
    for (const bool toggle : {false, true}) {
        // Written before the car is built, so the driver has the choice from its first step.
        eng::SettingsStore::Shared().SetBool(AccessibilityOptions::kHandbrakeToggle, toggle);
        Car car;
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            car.Hold({"<Keyboard>/space"}, steps[i].key);
            car.Step();
            EXPECT_EQ(car.controller->handbrakeInput(), toggle ? steps[i].toggled : steps[i].held)
                << "step " << i << ", toggle " << toggle;
        }
    }
    // Later tests in the same process would otherwise find the toggle still on. A failed
    // expectation above does not skip this line.
    eng::SettingsStore::Shared().Remove(AccessibilityOptions::kHandbrakeToggle);
}

// A key turns the wheels in over the ramp time, never past full lock, and
// letting go straightens them in the shorter return time; the stick steers
// on its curve, below its deflection until full.
TEST(VehicleStandardInput, KeysRampTheSteeringInAndOutAndTheStickFollowsItsCurve) {
    Car car;
    car.Hold({"<Keyboard>/d"});
    float steer = 0.0f;
    int steps = 0;
    // The cap of 50 steps ends the loop if the steering never reaches full lock.
    while (steer < 0.999f && steps < 50) {
        const float previous = steer;
        car.Step();
        ++steps;
        steer = car.controller->steerInput();
        EXPECT_GT(steer, previous);
        EXPECT_LE(steer, 1.0f);
        // With a ramp of 0.3 s a step of 0.02 s may add about 0.067; the small extra allows for
        // rounding.
        EXPECT_LE(steer - previous, 0.02f / car.driver->steerRampTime + 1e-5f) << "no jump";
    }
    EXPECT_EQ(steps, 15) << "full lock after the ramp's 0.3 s";
    car.Hold({"<Keyboard>/d"}, 0.0f);
    // The return's 0.15 s is seven and a half steps: after seven some lock is left, and the eighth
    // must stop at exactly 0 instead of swinging to the other side.
    for (int i = 0; i < 7; ++i) car.Step();
    EXPECT_GT(car.controller->steerInput(), 0.0f);
    car.Step();
    EXPECT_EQ(car.controller->steerInput(), 0.0f) << "straight again after the return's 0.15 s";

    struct StickCase {
        float x, low, high;
    };
    // Half way (0.47 past the dead zone) steers about a third.
    for (const StickCase c :
         {StickCase{0.5f, 0.28f, 0.38f}, StickCase{1.0f, 0.999f, 1.0f}, StickCase{-1.0f, -1.0f, -0.999f}}) {
        SCOPED_TRACE(c.x);
        ASSERT_TRUE(car.input.SetControl("<Gamepad>/leftStick", Vector2{c.x, 0.0f}));
        // Forty steps are 0.8 s, enough for the steering to settle even from full right to full
        // left between the last two cases.
        for (int i = 0; i < 40; ++i) car.Step();
        EXPECT_GE(car.controller->steerInput(), c.low);
        EXPECT_LE(car.controller->steerInput(), c.high);
    }
}

// Enter, or the pad's left stick press.
TEST(VehicleStandardInput, ResetKeyResetsTheTargetInTheStepOfThePress) {
    for (const char* control : {"<Keyboard>/enter", "<Gamepad>/leftStickPress"}) {
        SCOPED_TRACE(control);
        Car car;
        car.car->transform().SetPosition({0.0f, 5.0f, 0.0f});
        car.Hold({control});
        car.Step();
        EXPECT_NEAR(car.car->transform().position().y, 6.0f, 1e-3f) << "the reset lifts the car by a metre";
        // The key is still down here; a reset repeated while it is held would lift the car to 7.
        car.Step();
        car.Hold({control}, 0.0f);
        car.Step();
        EXPECT_NEAR(car.car->transform().position().y, 6.0f, 1e-3f) << "once per press, however long it is held";
    }
}

TEST(VehicleStandardInput, ResetKeyWithoutATargetIsNotRemembered) {
    Car car(/*withController=*/false);
    car.Hold({"<Keyboard>/enter"});
    car.Step();
    // Released before the controller arrives, so a lift seen later could only come from a
    // remembered press.
    car.Hold({"<Keyboard>/enter"}, 0.0f);
    car.Step();
    // A controller arrives later (the car switcher's swap): no reset is owed.
    auto& controller = car.car->AddComponent<VehicleController>();
    controller.wheels.resize(4);
    controller.SetEnabled(false);
    car.driver->target = &controller;
    car.car->transform().SetPosition({0.0f, 5.0f, 0.0f});
    car.Step();
    car.Step();
    EXPECT_FLOAT_EQ(car.car->transform().position().y, 5.0f);
}

TEST(VehicleStandardInput, DisabledCarNeitherReadsNorDrives) {
    Car car;
    car.driver->SetEnabled(false);
    car.Hold({"<Keyboard>/n", "<Gamepad>/leftStick"});
    car.Step();
    EXPECT_EQ(car.controller->throttleInput(), 0.0f);
    EXPECT_EQ(car.controller->steerInput(), 0.0f);
    // The controls are still held from before, and the next step picks them up without a new
    // press.
    car.driver->SetEnabled(true);
    car.Step();
    EXPECT_EQ(car.controller->throttleInput(), 1.0f);
    EXPECT_GT(car.controller->steerInput(), 0.0f);
}
