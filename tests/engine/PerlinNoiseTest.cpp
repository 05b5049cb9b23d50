/*
 * Walks a slanted line of 4999 sample points and checks that the noise stays in range, has no
 * jumps, covers a good part of the range and repeats exactly for equal input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/PerlinNoise.h"

TEST(PerlinNoise, StaysWithinZeroToOneAndVariesSmoothly) {
    float lowest = 1.0f, highest = 0.0f;
    float previous = eng::PerlinNoise::Sample(0.0f, 0.0f);
    EXPECT_EQ(previous, 0.5f) << "grid points sit at the middle";
    for (int i = 1; i < 5000; ++i) {
        // Reaches 49.99 in steps of 0.01, crossing many grid cells, so a jump at a cell border
        // would show.
        const float x = static_cast<float>(i) * 0.01f;
        const float n = eng::PerlinNoise::Sample(x, 0.37f * x);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_LT(std::fabs(n - previous), 0.05f) << "a small step gives a small change at " << x;
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        previous = n;
    }
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
    EXPECT_EQ(eng::PerlinNoise::Sample(12.3f, -4.5f), eng::PerlinNoise::Sample(12.3f, -4.5f));
}
