/*
 * Runs a simulated car through physics scenes and checks how it rests, drives, lands, climbs,
 * reverses, resets and steers. The usual path is to build a floor and a car in a Rig, let it
 * settle for a moment, set inputs on the vehicle controller, then step the world and read the
 * body's motion and the grounded wheels. Longer runs keep the worst value seen over the steps, so
 * a fault lasting one step still shows. The full-lock test differs: it asks the controller for an
 * angle without stepping the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "VehicleTestRig.h"

using namespace eng;
using namespace vehicletest;

namespace {

float Angle(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// The name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores, so it has no spaces.
struct RestCase {
    const char* name;
    float slopeDeg;
};

class AtRest : public ::testing::TestWithParam<RestCase> {};

TEST_P(AtRest, ACarLeftAloneStaysPutForAMinuteWithoutSleeping) {
    Rig r;
    GameObject& ground = r.BoxFloor(200);
    ground.transform().SetRotation(Quaternion::Euler(GetParam().slopeDeg, 0, 0));
    r.Car({0, 0.6f, 0});
    r.rb->SetSleepThreshold(0.0f);  // the tyres alone must hold it
    r.Run(3.0f);
    // The pose below is the baseline for the whole run, so it is worth taking only once the car
    // has settled on all four wheels.
    ASSERT_EQ(r.vc->groundedWheelCount(), 4);
    const Vector3 p0 = r.car->transform().position();
    const Quaternion q0 = r.car->transform().rotation();
    float fastest = 0.0f;
    // Stepping singly lets fastest catch a twitch that the start and end poses would hide.
    for (int i = 0; i < 3000; ++i) {
        r.world.Frame(kStep);
        fastest = std::max(fastest, r.rb->velocity().magnitude());
    }
    EXPECT_LT(Vector3::Distance(r.car->transform().position(), p0), 0.005f);
    EXPECT_LT(Angle(r.car->transform().rotation(), q0), 0.1f);
    EXPECT_LT(fastest, 0.01f) << "no jitter";
    EXPECT_EQ(r.vc->groundedWheelCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Grounds, AtRest, ::testing::Values(RestCase{"Flat", 0.0f}, RestCase{"SixDegreeSlope", 6.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VehicleDriving, HoldsAStraightLineAt100KmH) {
    Rig r;
    r.BoxFloor();
    r.Car({0, 0.4f, -900});
    // Top speed is set above the 27.8 m/s that make 100 km/h, so the car can pass that mark under
    // full throttle.
    r.vc->maxSpeedForward = 40.0f;
    r.Run(1.0f);
    r.vc->SetThrottleInput(1.0f);
    // The counter ends the wait after 1000 steps, so a car that stays too slow fails the check
    // below instead of hanging the test.
    int guard = 0;
    while (r.vc->speed() < 100.0f / 3.6f && guard++ < 1000) r.world.Frame(kStep);
    ASSERT_GE(r.vc->speed(), 100.0f / 3.6f) << "reaches 100 km/h";
    const float x0 = r.car->transform().position().x;
    float worstTilt = 1.0f;
    int minGrounded = 4;
    for (int i = 0; i < 250; ++i) {
        r.world.Frame(kStep);
        worstTilt = std::min(worstTilt, r.Up());
        minGrounded = std::min(minGrounded, r.vc->groundedWheelCount());
    }
    EXPECT_LT(std::fabs(r.car->transform().position().x - x0), 0.2f);
    // DeltaAngle wraps the difference, so a yaw of 359.5 counts as half a degree off.
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(0.0f, r.Yaw())), 1.0f);
    EXPECT_GT(worstTilt, std::cos(2.0f * Mathf::Deg2Rad));
    EXPECT_EQ(minGrounded, 4);
}

TEST(VehicleDriving, TurnsHardAtSpeedWithoutRollingOver) {
    Rig r;
    r.BoxFloor();
    r.Car({0, 0.4f, -500});
    r.vc->maxSpeedForward = 40.0f;
    r.Run(1.0f);
    r.vc->SetThrottleInput(1.0f);
    int guard = 0;
    while (r.vc->speed() < 100.0f / 3.6f && guard++ < 1000) r.world.Frame(kStep);
    r.vc->SetSteerInput(1.0f);
    float worstUp = 1.0f;
    int minGrounded = 4;
    const float yaw0 = r.Yaw();
    for (int i = 0; i < 200; ++i) {
        r.world.Frame(kStep);
        worstUp = std::min(worstUp, r.Up());
        minGrounded = std::min(minGrounded, r.vc->groundedWheelCount());
    }
    EXPECT_GT(worstUp, 0.9f) << "leans a little at most";
    EXPECT_GE(minGrounded, 3);
    EXPECT_GT(Mathf::DeltaAngle(yaw0, r.Yaw()) + (r.Yaw() < yaw0 ? 360.0f : 0.0f), 30.0f) << "turned right";
}

TEST(VehicleDriving, LandsAFallOfTenMetresOnItsWheelsAndStaysDown) {
    Rig r;
    r.BoxFloor();
    r.Car({0, 10.3f, 0});
    r.vc->SetThrottleInput(0.0f);
    int guard = 0;
    while (r.vc->groundedWheelCount() == 0 && guard++ < 500) r.world.Frame(kStep);
    ASSERT_GT(r.vc->groundedWheelCount(), 0) << "reached the ground";
    // The height is followed over all 100 steps after first contact, because a car could bounce
    // and settle again before the final checks.
    float highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        r.world.Frame(kStep);
        highest = std::max(highest, r.car->transform().position().y);
    }
    EXPECT_LT(highest, 0.6f) << "no bounce away after touching down";
    EXPECT_EQ(r.vc->groundedWheelCount(), 4);
    EXPECT_GT(r.Up(), 0.99f);
    EXPECT_LT(r.rb->velocity().magnitude(), 0.2f);
}

TEST(VehicleDriving, CrossesTriangleMeshSeamsWithoutBumping) {
    Rig r;
    MeshFloor(r.world, 240.0f, 120);
    r.Car({0.37f, 0.4f, -110}, 10.0f);
    r.vc->maxSpeedForward = 30.0f;
    r.Run(1.0f);
    r.vc->SetThrottleInput(1.0f);
    // Three seconds of throttle come first, so the pitch from pulling away is not mistaken for a
    // bump.
    r.Run(3.0f);
    float vertical = 0.0f, pitchRate = 0.0f;
    int minGrounded = 4;
    for (int i = 0; i < 200; ++i) {
        r.world.Frame(kStep);
        vertical = std::max(vertical, std::fabs(r.rb->velocity().y));
        // Projecting the spin on the car's right axis keeps the pitch and drops yaw and roll.
        pitchRate = std::max(pitchRate, std::fabs(Vector3::Dot(r.rb->angularVelocity(), r.car->transform().right())));
        minGrounded = std::min(minGrounded, r.vc->groundedWheelCount());
    }
    EXPECT_GT(r.vc->speed(), 20.0f);
    EXPECT_LT(vertical, 0.1f);
    EXPECT_LT(pitchRate, 0.1f);
    EXPECT_EQ(minGrounded, 4);
}

// What the game does on steep ground: press the car onto the surface its
// wheels stand on.
struct Press : Component {
    // Must be set before the first physics step, since FixedUpdate reads it straight away.
    VehicleController* vc = nullptr;
    float accel = 20.0f;
    // Pushes only while two wheels or more touch and the car leans past about 26 degrees, where
    // up.y falls below 0.9. The push runs along the car's own down axis, so on a vertical wall it
    // points into the wall, and as an acceleration it does not depend on the mass.
    void FixedUpdate() override {
        if (vc->groundedWheelCount() >= 2 && transform().up().y < 0.9f)
            vc->rigidbody()->AddForce(-transform().up() * accel, ForceMode::Acceleration);
    }
};

TEST(VehicleDriving, ClimbsAQuarterPipeOntoTheWallWhenPressedToIt) {
    Rig r;
    r.BoxFloor();
    QuarterPipe(r.world, 0.0f, 8.0f, 30.0f, 20.0f);
    r.Car({0, 0.4f, -80});
    r.vc->maxSpeedForward = 40.0f;
    r.car->AddComponent<Press>().vc = r.vc;
    r.Run(0.5f);
    r.vc->SetThrottleInput(1.0f);
    bool onWall = false;
    for (int i = 0; i < 600 && !onWall; ++i) {
        r.world.Frame(kStep);
        // All four must hold in the same step: a car thrown up nose first fails on the wheels, and
        // one lying on its side fails on the nose.
        onWall = r.Up() < 0.1f && r.car->transform().forward().y > 0.9f && r.vc->groundedWheelCount() >= 3 &&
                 r.car->transform().position().y > 9.0f;
    }
    EXPECT_TRUE(onWall) << "reached the vertical wall on its wheels; up.y " << r.Up() << " height "
                        << r.car->transform().position().y;
}

// Brake and reverse are separate inputs: a full brake stops at zero, and a negative throttle backs
// up. With control off, the car must still be rolling back after four seconds but slower than 5,
// which shows that neither the new throttle nor the old reverse drive acts.
TEST(VehicleInputs, ReverseBrakeTopSpeedAndControlSwitch) {
    Rig r;
    r.BoxFloor();
    r.Car({0, 0.4f, 0});
    r.vc->maxSpeedForward = 12.0f;
    r.vc->maxSpeedReverse = 5.0f;
    r.Run(1.0f);
    r.vc->SetThrottleInput(5.0f);  // clamped to 1
    EXPECT_EQ(r.vc->throttleInput(), 1.0f);
    r.Run(6.0f);
    EXPECT_NEAR(r.vc->speed(), 12.0f, 0.5f) << "held at the top speed";
    r.vc->SetThrottleInput(0.0f);
    r.vc->SetBrakeInput(1.0f);
    r.Run(3.0f);
    EXPECT_NEAR(r.vc->speed(), 0.0f, 0.05f) << "brakes to a stop and does not reverse";
    r.vc->SetBrakeInput(0.0f);
    r.vc->SetThrottleInput(-1.0f);
    r.Run(4.0f);
    EXPECT_NEAR(r.vc->speed(), -5.0f, 0.5f) << "negative throttle reverses";
    r.vc->vehicleControlEnabled = false;
    r.vc->SetThrottleInput(1.0f);
    r.Run(4.0f);
    EXPECT_LT(r.vc->speed(), 0.0f) << "without control the forward throttle does nothing";
    EXPECT_GT(r.vc->speed(), -5.0f) << "and the car coasts";
}

// A roll of 180 degrees about the car's own length leaves its nose pointing at 70, so the heading
// is defined even upside down and can be compared after the reset.
TEST(VehicleInputs, ResetPutsAnOverturnedCarBackOnItsWheels) {
    Rig r;
    r.BoxFloor();
    r.Car({0, 1.0f, 0});
    r.car->transform().SetRotation(Quaternion::Euler(0, 70, 180));
    r.Run(2.0f);
    ASSERT_LT(r.Up(), -0.9f);
    EXPECT_EQ(r.vc->groundedWheelCount(), 0);
    r.vc->ResetVehicle();
    r.Run(2.0f);
    EXPECT_GT(r.Up(), 0.99f);
    EXPECT_EQ(r.vc->groundedWheelCount(), 4);
    EXPECT_NEAR(r.Yaw(), 70.0f, 2.0f) << "heading kept";
}

TEST(VehicleWheels, PivotsFollowTheSuspensionSteerAndSpin) {
    Rig r;
    r.BoxFloor();
    r.Car({0, 0.4f, 0});
    GameObject& front = r.world.CreateGameObject("WheelFL");
    front.transform().SetParent(&r.car->transform(), false);
    r.vc->wheels[0].pivot = &front.transform();
    r.Run(1.0f);
    const VehicleWheel& w = r.vc->wheels[0];
    // The wheel's position is its place at zero compression, and compression moves it up from
    // there along the car's up axis.
    const Vector3 expected = r.car->transform().TransformPoint(w.position + Vector3::up() * w.compression);
    EXPECT_LT(Vector3::Distance(front.transform().position(), expected), 1e-3f);
    EXPECT_NEAR(front.transform().position().y, w.radius, 0.01f) << "the wheel sits on the ground";
    r.vc->SetSteerInput(1.0f);
    r.vc->SetThrottleInput(1.0f);
    r.world.Frame(kStep);
    const float spin0 = w.rotationAngle;
    r.Run(0.5f);
    EXPECT_NEAR(r.vc->steerAngle(), r.vc->maxSteerAngle, 3.0f) << "full lock at low speed";
    const Vector3 axle = front.transform().right();
    // The steered axle is the car's right axis turned about its up axis. Spin runs about that same
    // axle, so it does not disturb the comparison.
    const Vector3 steered =
        Quaternion::AngleAxis(r.vc->steerAngle(), r.car->transform().up()) * r.car->transform().right();
    EXPECT_GT(Vector3::Dot(axle, steered), 0.999f);
    EXPECT_NE(w.rotationAngle, spin0) << "rolling turns the wheel";
}

// The centre of mass follows the floor or the air transform by the
// grounded wheels, written only on moves of at least 1e-10 squared.
TEST(VehicleCenterOfMass, SwitchesBetweenFloorAndAirAndIgnoresTinyMoves) {
    Rig r;
    r.BoxFloor();
    r.Car({0, 0.27f, 0});
    r.rb->SetKinematic(true);  // holds the car exactly where the test puts it
    GameObject& floorCom = r.world.CreateGameObject("FloorCoM");
    floorCom.transform().SetParent(&r.car->transform(), false);
    floorCom.transform().SetLocalPosition({0, 0.2f, 0.1f});
    GameObject& airCom = r.world.CreateGameObject("AirCoM");
    airCom.transform().SetParent(&r.car->transform(), false);
    airCom.transform().SetLocalPosition({0, 0.6f, -0.1f});
    r.vc->floorCenterOfMass = &floorCom.transform();
    r.vc->airCenterOfMass = &airCom.transform();

    r.world.Frame(kStep);
    ASSERT_EQ(r.vc->groundedWheelCount(), 4);
    const Vector3 onFloor = r.rb->centerOfMass();
    EXPECT_NEAR(onFloor.y, 0.2f, 1e-5f);
    EXPECT_NEAR(onFloor.z, 0.1f, 1e-5f);

    floorCom.transform().SetLocalPosition({5e-6f, 0.2f, 0.1f});  // 2.5e-11 squared: below the threshold
    r.world.Frame(kStep);
    EXPECT_EQ(r.rb->centerOfMass(), onFloor);
    floorCom.transform().SetLocalPosition({2e-5f, 0.2f, 0.1f});  // 4e-10 squared: written
    r.world.Frame(kStep);
    EXPECT_NEAR(r.rb->centerOfMass().x, 2e-5f, 2e-6f);

    r.car->transform().SetPosition({0, 5, 0});
    r.world.Frame(kStep);
    ASSERT_EQ(r.vc->groundedWheelCount(), 0);
    EXPECT_NEAR(r.rb->centerOfMass().y, 0.6f, 1e-5f);
    EXPECT_NEAR(r.rb->centerOfMass().z, -0.1f, 1e-5f);

    r.vc->airCenterOfMass = nullptr;  // a missing transform falls back to the other
    r.world.Frame(kStep);
    EXPECT_NEAR(r.rb->centerOfMass().y, 0.2f, 1e-5f);

    r.vc->centerOfMassMode = VehicleController::CenterOfMassMode::Parametric;
    r.rb->SetCenterOfMass({0, -0.3f, 0});
    // Back on the floor, where the floor transform would give a y of 0.2 if it were still
    // followed.
    r.car->transform().SetPosition({0, 0.27f, 0});
    r.world.Frame(kStep);
    EXPECT_EQ(r.rb->centerOfMass(), (Vector3{0, -0.3f, 0})) << "parametric mode leaves it alone";
}

}  // namespace

namespace {

// The full lock at a speed: the two angles alone without a lateral limit;
// with one, no wider than a turn asking that much of the tyres, forward
// and in reverse each by its own limit; at a crawl the angles decide.
TEST(VehicleSteering, TheFullLockNarrowsToTheLateralLimitForwardAndInReverse) {
    World world;
    auto& vc = world.CreateGameObject("Car").AddComponent<VehicleController>();
    vc.wheels.resize(4);
    for (std::size_t i = 0; i < 4; ++i) {
        vc.wheels[i].steer = i < 2;
        vc.wheels[i].position = {i % 2 ? 0.8f : -0.8f, 0.3f, i < 2 ? 1.3f : -1.2f};  // a 2.5 m wheelbase
    }
    const float angles = Mathf::Lerp(vc.maxSteerAngle, vc.highSpeedSteerAngle, 20.0f / vc.steerReferenceSpeed);
    EXPECT_FLOAT_EQ(vc.FullLock(20.0f), angles) << "no limit set";
    vc.fullLockLateralAcceleration = 10.0f;
    vc.reverseFullLockLateralAcceleration = 4.0f;
    struct Case {
        float speed, lock;
    };
    const float deg = Mathf::Rad2Deg;
    // A turn at speed v asking a of the tyres has radius v * v / a, and the lock is atan(wheelbase
    // / radius). At 20 that is atan(2.5 * 10 / 400), about 3.6 degrees; at -8, with the reverse
    // limit, about 8.9. At 2 the formula gives about 81 degrees, wider than the plain angles, so
    // those decide, and at 0 it would divide by zero.
    for (const Case c :
         {Case{20.0f, std::atan(2.5f * 10.0f / 400.0f) * deg}, Case{-8.0f, std::atan(2.5f * 4.0f / 64.0f) * deg},
          Case{2.0f, vc.maxSteerAngle - (vc.maxSteerAngle - vc.highSpeedSteerAngle) * 2.0f / vc.steerReferenceSpeed},
          Case{0.0f, vc.maxSteerAngle}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(vc.FullLock(c.speed), c.lock, 1e-3f);
    }
}

}  // namespace
