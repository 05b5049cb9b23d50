/*
 * Checks keyframe curves from three sides: the value at a given time, the order of keys as they
 * are added, and the trip to JSON and back. The evaluation cases form a table fed to one
 * parameterised test. The JSON tests show which shapes are accepted and that a wrong shape yields
 * an empty result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"

using namespace eng;

namespace {
struct CurvePoint {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};
}  // namespace

class CurveEvaluation : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(CurveEvaluation, FollowsTheHermiteSplineAndHoldsItsEnds) {
    const CurvePoint& p = GetParam();
    EXPECT_NEAR(p.curve.Evaluate(p.time), p.expected, 1e-5f) << p.what;
}

// Two cases worked by hand: easing from 0 to 1 follows 3t² - 2t³, so t = 0.25 gives 0.1875 -
// 0.03125 = 0.15625. For the flat pair both values are 0 and only the tangents count: at the
// middle their weights are 0.125 and -0.125, so 2 * 0.125 + (-2) * (-0.125) = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Points, CurveEvaluation,
    ::testing::Values(
        CurvePoint{"linear, middle", AnimationCurve::Linear(0, 0, 2, 10), 1.0f, 5.0f},
        CurvePoint{"linear, a quarter", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        CurvePoint{"ease in-out, a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurvePoint{"ease in-out, middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        CurvePoint{"before the first key", AnimationCurve::Linear(1, 3, 2, 10), -5.0f, 3.0f},
        CurvePoint{"after the last key", AnimationCurve::Linear(1, 3, 2, 10), 99.0f, 10.0f},
        CurvePoint{"tangents lift a flat pair", AnimationCurve({{0, 0, 0, 2}, {1, 0, -2, 0}}), 0.5f, 0.5f},
        CurvePoint{"second of three segments", AnimationCurve({{0, 0, 0, 0}, {1, 4, 0, 0}, {3, 0, 0, 0}}), 2.0f, 2.0f},
        CurvePoint{"on a middle key", AnimationCurve({{0, 0, 0, 0}, {1, 4, 0, 0}, {3, 0, 0, 0}}), 1.0f, 4.0f},
        CurvePoint{"keys given out of order", AnimationCurve({{2, 10, 0, 0}, {0, 0, 0, 0}}), -1.0f, 0.0f},
        CurvePoint{"one key is a constant", AnimationCurve({{5, 7, 0, 0}}), 0.0f, 7.0f},
        CurvePoint{"no keys is zero", AnimationCurve(), 1.0f, 0.0f}));

TEST(AnimationCurve, AddedKeysKeepTimeOrder) {
    AnimationCurve curve;
    curve.AddKey({1, 1, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    // Belongs between the two keys already there, so neither appending nor prepending would pass.
    curve.AddKey({0.5f, 9, 0, 0});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].time, 0.5f);
    EXPECT_EQ(curve.Evaluate(0.5f), 9.0f);
}

TEST(AnimationCurve, JsonRoundTripsAndAcceptsShortKeys) {
    const AnimationCurve curve({{0, 1, 0, 0.5f}, {0.4f, 3, -1, 2}, {2, 0, 0, 0}});
    EXPECT_EQ(AnimationCurve::FromJson(curve.ToJson()), curve);
    // Goes through text as well, so 0.4f must survive being printed and parsed to compare equal.
    EXPECT_EQ(AnimationCurve::FromJson(nlohmann::json::parse(curve.ToJson().dump())), curve);

    // The tangents are left out and the later key comes first: reading must fill in zeros and sort
    // by time.
    const auto bare =
        AnimationCurve::FromJson(nlohmann::json::parse(R"([{"time": 1, "value": 2}, {"time": 0, "value": 0}])"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->keys()[0], (Keyframe{0, 0, 0, 0}));
    EXPECT_EQ(bare->keys()[1], (Keyframe{1, 2, 0, 0}));
}

TEST(AnimationCurve, MalformedJsonGivesNoCurve) {
    for (const char* text :
         {R"({"points": []})", R"({"keys": 3})", R"([{"value": 1}])", R"([{"time": "0", "value": 1}])",
          R"([{"time": 0, "value": 1, "inTangent": null}])", R"([1, 2])", R"("curve")"}) {
        // Each text is valid JSON, so parse succeeds and the refusal comes from FromJson itself.
        EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(text))) << text;
    }
    // Tests that a result is present, not that it has keys. The keys may come wrapped in an
    // object, as here, or as the bare array used above.
    EXPECT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": []})"))) << "an empty curve is a curve";
}
