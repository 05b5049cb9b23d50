/*
 * Checks a damped follow step first against hand-worked numbers, then by how it behaves over many
 * steps. The caller owns the velocity: it goes in by reference, is rewritten by the call and has
 * to be passed back on the next step, as the loops here do. The vector form is held to the same
 * curve, landing rule and speed cap as the float form.
 */
#include <gtest/gtest.h>

#include "engine/math/Smoothing.h"

using namespace eng;

TEST(Smoothing, OneStepFromRestMatchesTheDampingFormula) {
    // Worked by hand: T = 0.1, dt = 0.02 gives w = 20, x = 0.4,
    // k = 1 / (1 + 0.4 + 0.0768 + 0.01504) = 0.670313.
    float velocity = 0.0f;
    // From an offset of -1 the value becomes 1 - (1 + 0.4) * k = 0.061562, and the velocity
    // becomes 20 * 0.4 * k = 5.3625.
    const float out = Smoothing::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, Smoothing::kNoSpeedCap, 0.02f);
    EXPECT_NEAR(out, 0.061562f, 1e-5f);
    EXPECT_NEAR(velocity, 5.36250f, 1e-4f);
}

TEST(Smoothing, ApproachesTheTargetWithoutPassingIt) {
    for (float target : {1.0f, -1.0f}) {
        float value = 0.0f, velocity = 0.0f, previous = 0.0f;
        for (int i = 0; i < 100; ++i) {
            value = Smoothing::SmoothDamp(value, target, velocity, 0.1f, Smoothing::kNoSpeedCap, 0.02f);
            // Absolute values let one pair of checks serve both signs of target. Equality passes,
            // so the value may rest once it has arrived.
            ASSERT_GE(std::fabs(value), std::fabs(previous)) << "moves only toward the target";
            ASSERT_LE(std::fabs(value), 1.0f) << "never beyond it";
            previous = value;
        }
        EXPECT_NEAR(value, target, 1e-3f) << "settled after ten smoothing times";
    }
}

TEST(Smoothing, AStepThatWouldOvershootLandsOnTheTargetAndStops) {
    float up = 50.0f;
    // Before damping, 50 per second covers 1 unit in 0.02 s, against a gap of only 0.01. The
    // falling case below mirrors it, because the overshoot comparison flips with the direction.
    EXPECT_EQ(Smoothing::SmoothDamp(0.99f, 1.0f, up, 0.1f, Smoothing::kNoSpeedCap, 0.02f), 1.0f);
    EXPECT_EQ(up, 0.0f);
    float down = -50.0f;
    EXPECT_EQ(Smoothing::SmoothDamp(0.01f, 0.0f, down, 0.1f, Smoothing::kNoSpeedCap, 0.02f), 0.0f);
    EXPECT_EQ(down, 0.0f);
}

TEST(Smoothing, ASpeedCapLimitsHowFastTheValueFollows) {
    float value = 0.0f, velocity = 0.0f;
    for (int i = 0; i < 50; ++i) value = Smoothing::SmoothDamp(value, 1000.0f, velocity, 0.1f, 10.0f, 0.02f);
    // Speeding up from rest costs part of the ten units, so the lower bound leaves room for that
    // lag.
    EXPECT_GT(value, 8.0f);
    EXPECT_LE(value, 10.0f + 1e-3f) << "one second at a cap of 10 per second";
}

TEST(Smoothing, ZeroSmoothTimeAndZeroStepStayFinite) {
    float velocity = 0.0f;
    const float snapped = Smoothing::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, Smoothing::kNoSpeedCap, 0.02f);
    EXPECT_NEAR(snapped, 1.0f, 1e-4f) << "no smoothing time all but reaches the target at once";
    velocity = 2.0f;
    // Exact comparison also rules out NaN, which equals nothing, should a division by the zero
    // step creep in.
    EXPECT_EQ(Smoothing::SmoothDamp(0.5f, 1.0f, velocity, 0.1f, Smoothing::kNoSpeedCap, 0.0f), 0.5f);
    EXPECT_EQ(velocity, 2.0f) << "a step of no time changes nothing";
}

TEST(Smoothing, VectorsFollowTheSameCurveAsFloats) {
    float v1 = 0.0f;
    Vector3 v3;
    float f = 0.0f;
    Vector3 p;
    for (int i = 0; i < 10; ++i) {
        f = Smoothing::SmoothDamp(f, 2.0f, v1, 0.3f, Smoothing::kNoSpeedCap, 0.02f);
        p = Smoothing::SmoothDamp(p, {0, 2, 0}, v3, 0.3f, Smoothing::kNoSpeedCap, 0.02f);
    }
    EXPECT_NEAR(p.y, f, 1e-5f);
    EXPECT_NEAR(v3.y, v1, 1e-4f);
    EXPECT_EQ(p.x, 0.0f);

    Vector3 fast{0, 0, 500};
    EXPECT_EQ(Smoothing::SmoothDamp({0, 0, 0.99f}, {0, 0, 1}, fast, 0.1f, Smoothing::kNoSpeedCap, 0.02f),
              Vector3(0, 0, 1));
    EXPECT_EQ(fast, Vector3::zero());

    Vector3 capped;
    Vector3 q;
    // The target lies along one axis, so the cap is checked on the vector's length.
    for (int i = 0; i < 50; ++i) q = Smoothing::SmoothDamp(q, {1000, 0, 0}, capped, 0.1f, 10.0f, 0.02f);
    EXPECT_LE(q.magnitude(), 10.0f + 1e-3f);
}
