/*
 * Checks the driving rules as plain calculations, without a world or a physics step: a test fills
 * in settings, passes one state of the car and compares the damping, torque, pull or forces that
 * come back. Many cases sit on a limit or right beside it, because the rules treat the limit
 * itself differently. Drag begins only above its speed, while stick torque already stops at its
 * rate limit. The upgrade cases also feed counts and limits outside the normal range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/vehicle/AirControlRule.h"
#include "game/vehicle/DragRule.h"
#include "game/vehicle/MagneticPull.h"
#include "game/vehicle/UpgradeForces.h"

using eng::Vector2;
using eng::Vector3;

// Two wheels down still count as air, three as floor. The extra drag comes in as one jump rather
// than a ramp: in the air it is 0 at a speed of 50.0 and 4 at 50.5.
TEST(DragRule, DampingFollowsGroundedWheelsSpeedAndWater) {
    DragRule::Settings s;
    s.angularDragOnAir = 3.5f;
    s.maxVelocityOnAir = 50.0f;
    s.maxVelocityOnFloor = 40.0f;
    s.airDragOnMaxVelocity = 4.0f;
    s.floorDragOnMaxVelocity = 2.0f;
    s.waterDrag = 7.0f;
    s.waterAngularDrag = 9.0f;
    struct Case {
        const char* name;
        int grounded;
        float speed;
        bool water;
        DragRule::Damping expected;
    };
    const Case cases[] = {
        {"two wheels count as air", 2, 10.0f, false, {0.0f, 3.5f}},
        {"three wheels count as floor", 3, 10.0f, false, {0.0f, 0.0f}},
        {"air at exactly its top speed", 0, 50.0f, false, {0.0f, 3.5f}},
        {"air above its top speed", 1, 50.5f, false, {4.0f, 3.5f}},
        {"floor at exactly its top speed", 4, 40.0f, false, {0.0f, 0.0f}},
        {"floor above its top speed", 4, 41.0f, false, {2.0f, 0.0f}},
        {"water wins on the floor and fast", 4, 90.0f, true, {7.0f, 9.0f}},
    };
    // The expected values are the settings themselves or zero, so they can be compared exactly.
    for (const Case& c : cases) EXPECT_EQ(DragRule::For(s, c.grounded, c.speed, c.water), c.expected) << c.name;
}

namespace {
// The strengths differ by axis, so a torque computed with another axis's strength gives a wrong
// number. No tilt curve is set; a test that wants tilt adds its own.
AirControlRule::Settings AirSettings() {
    AirControlRule::Settings s;
    s.pitchDPS = 10.0f;
    s.yawDPS = 20.0f;
    s.rollDPS = 30.0f;
    s.maxPitchVelocity = 5.0f;
    s.maxYawVelocity = 5.0f;
    s.maxRollVelocity = 5.0f;
    return s;
}
}  // namespace

// Sideways stick takes precedence over pitch: {0.6, 0.6} gives 20 * 0.6 = 12 of yaw and no pitch.
// With the brake held, sideways becomes roll with the sign reversed, so -0.6 gives 18. The rate
// limit looks at size alone: a yaw rate of -5 also blocks a turn to the right that would slow the
// spin.
TEST(AirControlRule, TheStickTurnsOneAxisAtATime) {
    struct Case {
        const char* name;
        Vector2 stick;
        bool brake;
        Vector3 angularVelocity;
        Vector3 torque;
    };
    const Case cases[] = {
        {"forward pitches nose down", {0.0f, 1.0f}, false, {}, {10.0f, 0.0f, 0.0f}},
        {"right yaws right", {0.5f, 0.2f}, false, {}, {0.0f, 10.0f, 0.0f}},
        {"a diagonal yaws and does not pitch", {0.6f, 0.6f}, false, {}, {0.0f, 12.0f, 0.0f}},
        {"right with the brake rolls right", {1.0f, 0.0f}, true, {}, {0.0f, 0.0f, -30.0f}},
        {"a diagonal with the brake rolls", {-0.6f, 0.6f}, true, {}, {0.0f, 0.0f, 18.0f}},
        {"pitch stops adding at its rate limit", {0.0f, 1.0f}, false, {5.0f, 0.0f, 0.0f}, {}},
        {"yaw stops adding at its rate limit", {1.0f, 0.0f}, false, {0.0f, -5.0f, 0.0f}, {}},
        {"stick roll stops adding at its rate limit", {1.0f, 0.0f}, true, {0.0f, 0.0f, 5.5f}, {}},
    };
    for (const Case& c : cases) {
        AirControlRule::Input in;
        in.stick = c.stick;
        in.brakeHeld = c.brake;
        Vector3 t = AirControlRule::Torque(AirSettings(), in, c.angularVelocity);
        EXPECT_NEAR(t.x, c.torque.x, 1e-5f) << c.name;
        EXPECT_NEAR(t.y, c.torque.y, 1e-5f) << c.name;
        EXPECT_NEAR(t.z, c.torque.z, 1e-5f) << c.name;
    }
}

// Unlike the stick, a button is blocked only when the car already spins its way. At a roll rate of
// -6, past the limit of 5, the right button adds nothing, but the left one keeps its full 30 and
// can stop the spin.
TEST(AirControlRule, RollButtonsAreLimitedOnlyInTheirOwnDirection) {
    AirControlRule::Input right;
    right.rollRightHeld = true;
    AirControlRule::Input left;
    left.rollLeftHeld = true;
    const Vector3 spinningRightFast{0.0f, 0.0f, -6.0f};
    EXPECT_EQ(AirControlRule::Torque(AirSettings(), right, spinningRightFast).z, 0.0f);
    EXPECT_EQ(AirControlRule::Torque(AirSettings(), left, spinningRightFast).z, 30.0f);
    EXPECT_EQ(AirControlRule::Torque(AirSettings(), right, {}).z, -30.0f);
}

TEST(AirControlRule, TiltStickAndButtonsAddUp) {
    eng::AnimationCurve tiltCurve = eng::AnimationCurve::Linear(-1.0f, -1.0f, 1.0f, 1.0f);
    AirControlRule::Settings s = AirSettings();
    // The settings hold the curve's address, so the curve has to outlive them.
    s.tiltCurve = &tiltCurve;
    s.tiltScaler = 2.0f;
    AirControlRule::Input in;
    in.sidewaysAcceleration = 0.25f;  // tilt 0.5 rolls right by half
    in.brakeHeld = true;
    in.stick = {1.0f, 0.0f};
    in.rollRightHeld = true;
    // Tilt gives 0.25 * 2 = 0.5 of 30, which is 15, and the stick and the button give 30 each. The
    // sum of 75 is not capped at one source's strength.
    EXPECT_NEAR(AirControlRule::Torque(s, in, {}).z, -15.0f - 30.0f - 30.0f, 1e-4f);
    // 10 * 2 = 20 is cut to 1, which gives 30. The brake is still held but adds nothing with the
    // stick centred.
    in.sidewaysAcceleration = 10.0f;  // the tilt is clamped to a full tilt
    in.stick = {};
    in.rollRightHeld = false;
    EXPECT_NEAR(AirControlRule::Torque(s, in, {}).z, -30.0f, 1e-4f);
}

// The curve is read at the car's up.y and the pull points against its up direction. On the wall
// up.y is 0, where the line from 300 at -1 to 100 at 0.3 gives about 146, directed along -x.
TEST(MagneticPull, PullsOnlyWithTwoWheelsDownOnASteepSurface) {
    const eng::AnimationCurve curve = eng::AnimationCurve::Linear(-1.0f, 300.0f, 0.3f, 100.0f);
    const Vector3 onWall{1.0f, 0.0f, 0.0f};
    Vector3 pull = MagneticPull::Force(2, onWall, curve);
    EXPECT_NEAR(pull.x, -curve.Evaluate(0.0f), 1e-3f);
    // Keeps the check above meaningful: if the curve gave 0 here, a missing pull would pass it.
    EXPECT_GT(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(MagneticPull::Force(1, onWall, curve), Vector3::zero()) << "one wheel never pulls";
    // The curve still gives 100 at 0.3, so the zero comes from a cut-off that includes 0.3 itself.
    EXPECT_EQ(MagneticPull::Force(4, {0.0f, 0.3f, 0.954f}, curve), Vector3::zero()) << "up.y of 0.3 is upright enough";
    Vector3 ceiling = MagneticPull::Force(4, Vector3::down(), curve);
    EXPECT_NEAR(ceiling.y, 300.0f, 1e-3f) << "on a ceiling the pull points up, onto it";
}

// The position between the low and high coefficient is (count + 1) / limit, held at 1. A new car
// has 1/10 for nitro, so 1000 * 1.1 = 1100, and 1/4 for the engine, so 1000 * (3 + 0.25 * 5) =
// 4250 and 30 + 0.25 * 70 = 47.5.
TEST(UpgradeForces, CountsAtOrAboveTheLimitMinusOneGiveTheTopValues) {
    UpgradeForces::Settings s;
    s.mass = 1000.0f;
    s.nitroUpgradesLimit = 10;
    s.engineUpgradesLimit = 4;
    struct Case {
        const char* name;
        int nitro;
        int engine;
        float impulse;   // rocketImpulseForce, coefficients 1..2
        float thrust;    // rocketContinuosForce, coefficients 1..2
        float drive;     // coefficients 3..8
        float topSpeed;  // 30..100
    };
    // The last row matters because adding one to INT_MAX overflows a signed int, so the count
    // cannot simply be raised before it is limited.
    const Case cases[] = {
        {"new car", 0, 0, 1100.0f, 1100.0f, 4250.0f, 47.5f},
        {"limit minus one", 9, 3, 2000.0f, 2000.0f, 8000.0f, 100.0f},
        {"past the limit", 25, 7, 2000.0f, 2000.0f, 8000.0f, 100.0f},
        {"the largest saved count", INT_MAX, INT_MAX, 2000.0f, 2000.0f, 8000.0f, 100.0f},
    };
    for (const Case& c : cases) {
        s.nitroUpgrades = c.nitro;
        s.engineUpgrades = c.engine;
        UpgradeForces f = UpgradeForces::Compute(s);
        EXPECT_NEAR(f.rocketImpulseForce, c.impulse, 1e-2f) << c.name;
        EXPECT_NEAR(f.rocketContinuosForce, c.thrust, 1e-2f) << c.name;
        EXPECT_NEAR(f.maxDriveForce, c.drive, 1e-2f) << c.name;
        EXPECT_NEAR(f.maxForwardSpeed, c.topSpeed, 1e-3f) << c.name;
    }
}

TEST(UpgradeForces, ABrokenLimitGivesTopValuesInsteadOfNaN) {
    UpgradeForces::Settings s;
    s.mass = 10.0f;
    // A count of -1 with a limit of 0 would make the fraction 0 / 0. The expected 20 is the mass
    // of 10 times the top coefficient 2.
    s.nitroUpgradesLimit = 0;
    s.nitroUpgrades = -1;
    s.engineUpgradesLimit = -3;
    UpgradeForces f = UpgradeForces::Compute(s);
    EXPECT_EQ(f.rocketImpulseForce, 20.0f);
    EXPECT_EQ(f.maxForwardSpeed, 100.0f);
}
