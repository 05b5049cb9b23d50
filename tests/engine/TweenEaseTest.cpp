/*
 * Checks easing curves at known points, at their ends and outside their range. The parameterised
 * suite feeds one table row per test into a single comparison, so a wrong curve fails by itself
 * and reports its enum number and time. The other tests sweep the enum and vary the optional
 * overshoot of the back curve.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/Ease.h"

using namespace eng;

namespace {
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};
}  // namespace

class EasePoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EasePoints, MatchTheirCurves) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(EaseAt(p.ease, p.t), p.expected, 1e-5f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

// Expected values come from the formulas: InSine at 0.5 is 1 - cos(45 degrees) = 0.2928932. In-out
// curves mostly halve the in curve, as InOutQuad at 0.25 is 0.25 / 2 = 0.125. InOutBack does not:
// its -0.0996818 is more than half of InBack's -0.0876975, as it uses a larger overshoot.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, EasePoints,
    ::testing::Values(EasePoint{Ease::Linear, 0.25f, 0.25f}, EasePoint{Ease::InSine, 0.5f, 0.2928932f},
                      EasePoint{Ease::OutSine, 0.5f, 0.7071068f}, EasePoint{Ease::InOutSine, 0.25f, 0.1464466f},
                      EasePoint{Ease::InOutSine, 0.75f, 0.8535534f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
                      EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
                      EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
                      EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuint, 0.5f, 0.96875f},
                      EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
                      EasePoint{Ease::InCirc, 0.5f, 0.1339746f}, EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
                      EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                      EasePoint{Ease::InOutBack, 0.25f, -0.0996818f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::InBounce, 0.5f, 0.234375f}, EasePoint{Ease::InOutBounce, 0.75f, 0.8828125f}));

TEST(Ease, EveryEaseRunsFromZeroToOneAndClampsOutside) {
    // The sweep relies on contiguous enum values with Linear first and InOutBounce last. An ease
    // added after InOutBounce would not be covered until this bound moves.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(EaseAt(ease, 0.0f), 0.0f, 1e-6f) << e;
        EXPECT_NEAR(EaseAt(ease, 1.0f), 1.0f, 1e-6f) << e;
        EXPECT_EQ(EaseAt(ease, -3.0f), EaseAt(ease, 0.0f)) << e;
        EXPECT_EQ(EaseAt(ease, 7.0f), EaseAt(ease, 1.0f)) << e;
    }
}

TEST(Ease, BackOvershootIsAdjustable) {
    // With u = t - 1 the curve is 1 + (s + 1)u^3 + s u^2, so s = 0 leaves 1 + u^3, which is 0.875
    // at t = 0.5.
    EXPECT_NEAR(EaseAt(Ease::OutBack, 0.5f, 0.0f), EaseAt(Ease::OutCubic, 0.5f), 1e-6f) << "no overshoot is a cubic";
    EXPECT_GT(EaseAt(Ease::OutBack, 0.7f, 3.0f), EaseAt(Ease::OutBack, 0.7f)) << "more overshoot swings further";
    float peak = 0.0f;
    // The top lies near t = 0.58, so steps of 0.01 come close enough for the tolerance below.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) peak = std::max(peak, EaseAt(Ease::OutBack, t));
    EXPECT_NEAR(peak, 1.1f, 0.005f) << "the usual overshoot passes the end by about 10 %";
}
