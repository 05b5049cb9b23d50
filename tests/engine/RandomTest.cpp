/*
 * Checks the engine's random draws through their static calls, so every test seeds the shared
 * generator first and then draws from it. Ranges are probed at their ends and at degenerate
 * widths, while evenness and reach are judged by counting or tracking extremes over thousands of
 * draws. With a fixed seed the outcome repeats from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"

using namespace eng;

TEST(Random, IntRangeNeverReachesItsExclusiveMaximum) {
    Random::InitState(7);
    bool sawMin = false, sawLast = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawMin |= v == 2;
        sawLast |= v == 4;
    }
    EXPECT_TRUE(sawMin && sawLast) << "both ends of [2, 5) are drawn";
    EXPECT_EQ(Random::Range(3, 4), 3) << "a range of one value";
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(Random::Range(9, 2), 9);
    // The width from INT_MIN to INT_MAX is 2^32 - 1, more than a signed int holds, so a plain max
    // - min would overflow.
    for (int i = 0; i < 100; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX) << "the widest range keeps its maximum exclusive";
    }
}

TEST(Random, IntRangeIsEven) {
    Random::InitState(11);
    std::vector<int> counts(4, 0);
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(Random::Range(0, 4))];
    // Each of the four values should come about 10000 times; the allowance of 800 is some nine
    // standard deviations of about 87.
    for (int c : counts) EXPECT_NEAR(c, kDraws / 4, kDraws / 50);
}

TEST(Random, FloatRangeStaysWithinItsEnds) {
    Random::InitState(3);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Range(0.1f, 0.7f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.7f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(Random, TheSameSeedRepeatsTheSameDraws) {
    // Reseeds on each call, so earlier draws leave no trace in the 60 floats returned.
    auto draw = [](unsigned seed) {
        Random::InitState(seed);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-5.0f, 5.0f));
            out.push_back(Random::onUnitSphere().x);
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, SpherePointsLieInOrOnTheUnitSphere) {
    Random::InitState(5);
    float largestInside = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 on = Random::onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-4f);
        const float inside = Random::insideUnitSphere().magnitude();
        ASSERT_LE(inside, 1.0f + 1e-5f);
        largestInside = std::max(largestInside, inside);
    }
    // An even filling puts 1 - 0.95^3, about 14 percent, of the points beyond 0.95.
    EXPECT_GT(largestInside, 0.95f) << "points fill the ball out to its surface";
}
