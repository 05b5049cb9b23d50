#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/vehicle/VehicleStandardInput.h"

using namespace eng;

namespace {

struct Car {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    VehicleStandardInput& driver = world.CreateGameObject("Car").AddComponent<VehicleStandardInput>();

    void Hold(const std::vector<const char*>& controls, float value = 1.0f) {
        for (const char* c : controls) EXPECT_TRUE(input.SetControl(c, value)) << c;
        world.Frame(0.02f);
    }
};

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
    car.driver.DriveStep(GetParam().speed, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.throttleInput, GetParam().throttle);
    EXPECT_EQ(car.driver.brakeInput, GetParam().brake);
}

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
    car.world.Frame(0.02f);
    car.driver.DriveStep(5.0f, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.throttleInput, 0.0f);
    EXPECT_EQ(car.driver.brakeInput, 1.0f);
}

TEST(VehicleStandardInput, WithoutContinuousDrivingControlTurnsBrakeIntoReverse) {
    Car car;
    car.driver.continuousForwardAndReverse = false;
    car.Hold({"<Keyboard>/v"});
    car.driver.DriveStep(0.0f, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.throttleInput, 0.0f);
    EXPECT_EQ(car.driver.brakeInput, 1.0f);
    car.Hold({"<Keyboard>/rightCtrl"});
    car.driver.DriveStep(0.0f, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.throttleInput, -1.0f);
    EXPECT_EQ(car.driver.brakeInput, 0.0f);
}

TEST(VehicleStandardInput, HandbrakeStaysWithinZeroAndOne) {
    Car car;
    car.Hold({"<Keyboard>/space"});
    car.driver.DriveStep(0.0f, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.handbrakeInput, 1.0f);
    // An axis that reads negative or beyond one is clamped.
    car.driver.handbrakeAxis = "Horizontal";
    car.Hold({"<Keyboard>/a"});
    car.driver.DriveStep(0.0f, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.handbrakeInput, 0.0f);
    car.driver.handbrakeAxis = "Mouse X";
    car.input.live().mouse.delta = {400.0f, 0.0f};
    car.world.Frame(0.02f);
    car.driver.DriveStep(0.0f, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.handbrakeInput, 1.0f);
}

TEST(VehicleStandardInput, SteeringFollowsTheStickSmoothlyWithoutOvershoot) {
    Car car;
    car.input.PlayScript(InputScript::Parse("0.0 <Keyboard>/d 1\n", "steer"));
    car.world.Frame(0.02f);
    float steer = 0.0f;
    car.driver.DriveStep(0.0f, steer, 0.02f);
    steer = car.driver.steerInput;
    EXPECT_GT(steer, 0.0f);
    EXPECT_LT(steer, 0.5f) << "a 0.1 s smoothing time does not jump in one 0.02 s step";
    float previous = steer;
    for (int i = 0; i < 50; ++i) {
        car.driver.DriveStep(0.0f, steer, 0.02f);
        steer = car.driver.steerInput;
        EXPECT_GE(steer, previous);
        EXPECT_LE(steer, 1.0f);
        previous = steer;
    }
    EXPECT_NEAR(steer, 1.0f, 1e-3f);
}

TEST(VehicleStandardInput, DisabledCarReadsNoInput) {
    Car car;
    car.Hold({"<Keyboard>/n", "<Gamepad>/leftStick"});
    car.driver.SetEnabled(false);
    car.driver.DriveStep(0.0f, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.throttleInput, 0.0f);
    EXPECT_EQ(car.driver.steerInput, 0.0f);
    car.driver.SetEnabled(true);
    car.driver.DriveStep(0.0f, 0.0f, 0.02f);
    EXPECT_EQ(car.driver.throttleInput, 1.0f);
}
