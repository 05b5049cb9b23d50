#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/scenes/CarModels.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"
#include "StateTestSupport.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kKmh = 1.0f / 3.6f;

// Each of the game's five cars, as the arena builds it from its model, on
// open flat ground with a new player's record: what a player steers.
class Steering : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        eng::AudioSystem::Install(world, true);
        world.BeginBatch();
        world.CreateGameObject("DataController").AddComponent<DataController>().gameData = InitialRecord::NewPlayer();
        eng::GameObject& ground = world.CreateGameObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<eng::BoxCollider>(eng::Vector3{3000.0f, 1.0f, 3000.0f});
        car = &world.Instantiate(CarModels::Car(GetParam()));
        car->transform().SetPosition({0.0f, 0.1f, 0.0f});
        world.EndBatch();
        controller = car->GetComponent<eng::VehicleController>();
        body = car->GetComponent<eng::Rigidbody>();
        Run(2.0f);  // settled on its wheels
    }

    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Frame(kStep);
    }
    void Press(const char* control, float value = 1.0f) { ASSERT_TRUE(input.SetControl(control, value)) << control; }
    float Yaw() const { return car->transform().eulerAngles().y; }
    // The body's turn in degrees (right positive) while `during` runs.
    template <class F>
    float Swing(F during) {
        const float before = Yaw();
        during();
        return std::remainder(Yaw() - before, 360.0f);
    }
    float Heading() const {
        const eng::Vector3 v = body->velocity();
        return std::atan2(v.x, v.z);
    }

    // The radius the car's path bends to with the steering held at full
    // right at `kmh`, the throttle held on and off to keep that speed (a
    // speed beyond the car's top speed decays as it would); measured over
    // the second after the lock has come in. `speedKmh` is the mean speed
    // over that second.
    float TurnRadius(float kmh, float& speedKmh) {
        body->SetVelocity(car->transform().forward() * (kmh * kKmh));
        Press("<Keyboard>/d");
        auto step = [&] {
            Press("<Keyboard>/n", body->velocity().magnitude() < kmh * kKmh ? 1.0f : 0.0f);
            world.Frame(kStep);
        };
        for (int i = 0; i < 30; ++i) step();
        float travelled = 0.0f, turned = 0.0f, previous = Heading();
        constexpr int kSteps = 50;
        for (int i = 0; i < kSteps; ++i) {
            step();
            travelled += body->velocity().magnitude() * kStep;
            const float h = Heading();
            turned += std::remainder(h - previous, 2.0f * eng::Mathf::PI);
            previous = h;
        }
        Press("<Keyboard>/d", 0.0f);
        Press("<Keyboard>/n", 0.0f);
        speedKmh = travelled / (kSteps * kStep) / kKmh;
        Run(3.0f);
        body->SetVelocity({});
        Run(1.0f);
        return std::fabs(turned) > 1e-4f ? travelled / std::fabs(turned) : INFINITY;
    }

    eng::World world;
    TempDataDir dataDir;
    eng::PhysicsSystem& physics = eng::PhysicsSystem::Of(world);
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    eng::GameObject* car = nullptr;
    eng::VehicleController* controller = nullptr;
    eng::Rigidbody* body = nullptr;
};

// The figures a player feels on each car: the key brings the wheels to
// full lock in 0.3 s, and a turn held at full lock follows a circle that
// widens with speed, on the tyres' limit rather than beyond it.
TEST_P(Steering, KeysReachFullLockInAMomentAndTheTurnWidensWithSpeed) {
    // Standing: how long the key takes to bring the wheels to full lock.
    Press("<Keyboard>/d");
    float lockTime = -1.0f;
    for (int i = 1; i <= 100 && lockTime < 0.0f; ++i) {
        world.Frame(kStep);
        if (controller->steerInput() >= 0.999f) lockTime = static_cast<float>(i) * kStep;
    }
    Press("<Keyboard>/d", 0.0f);
    Run(1.0f);
    EXPECT_NEAR(lockTime, 0.3f, kStep / 2);
    struct Turn {
        float kmh, shortest, widest;
    };
    for (const Turn t : {Turn{20.0f, 4.5f, 8.0f}, Turn{60.0f, 22.0f, 32.0f}, Turn{120.0f, 90.0f, 125.0f}}) {
        float speed = 0.0f;
        const float r = TurnRadius(t.kmh, speed);
        std::printf("car %d: full lock after %.2f s; turn radius %.1f m at %.0f km/h\n", GetParam(), lockTime, r,
                    speed);
        EXPECT_NEAR(speed, t.kmh, 3.0f) << "held at its speed";
        EXPECT_GE(r, t.shortest) << t.kmh << " km/h";
        EXPECT_LE(r, t.widest) << t.kmh << " km/h";
    }
}

// A quarter second of the key at 60 km/h nudges the car, it does not swing
// it; reversing at full speed with the key held turns it on a circle, it
// does not spin it.
TEST_P(Steering, ATapNudgesAndReversingWithLockTurnsWithoutSpinning) {
    body->SetVelocity(car->transform().forward() * (60.0f * kKmh));
    const float tap = Swing([&] {
        Press("<Keyboard>/d");
        Run(0.25f);
        Press("<Keyboard>/d", 0.0f);
        Run(1.5f);
    });
    Run(3.0f);
    body->SetVelocity({});
    Run(1.0f);
    Press("<Keyboard>/v");
    Run(3.0f);
    const float reverseSpeed = controller->speed();
    const float reverse = Swing([&] {
        Press("<Keyboard>/d");
        Run(1.0f);
    });
    const float spin = body->angularVelocity().y;
    Press("<Keyboard>/d", 0.0f);
    Press("<Keyboard>/v", 0.0f);
    std::printf(
        "car %d: a 0.25 s tap at 60 km/h turns it %.1f deg; reversing at %.1f km/h a second of lock turns it "
        "%.1f deg, %.2f rad/s\n",
        GetParam(), tap, reverseSpeed / kKmh, reverse, spin);
    EXPECT_GT(tap, 2.0f);
    EXPECT_LT(tap, 9.0f);
    EXPECT_LT(reverseSpeed, -8.0f) << "at the reverse's full speed";
    EXPECT_LT(reverse, -10.0f) << "it turns, the nose away from the key, as a car backing up does";
    EXPECT_GT(reverse, -45.0f);
    EXPECT_LT(std::fabs(spin), 1.0f) << "the spin of its circle, about speed over radius";
}

INSTANTIATE_TEST_SUITE_P(EveryCar, Steering, ::testing::Range(0, CarModels::kCount));

}  // namespace
