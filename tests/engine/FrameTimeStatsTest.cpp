#include <gtest/gtest.h>

#include "engine/platform/FrameTimeStats.h"

TEST(FrameTimeStats, QuantilesTakeTheNearestRankWhateverTheOrderOfTheFrames) {
    eng::FrameTimeStats stats;
    EXPECT_EQ(stats.Quantile(0.5), 0.0);
    EXPECT_EQ(stats.Summary(), "Frame times: no frame was timed");
    // Twenty frames of 1..20 ms, added out of order.
    for (int i = 20; i >= 1; i -= 2) stats.Add(i / 1000.0);
    for (int i = 1; i <= 19; i += 2) stats.Add(i / 1000.0);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.5), 0.010);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.95), 0.019);
    EXPECT_DOUBLE_EQ(stats.Quantile(1.0), 0.020);
    EXPECT_DOUBLE_EQ(stats.Quantile(0.0), 0.001);
    EXPECT_EQ(stats.Summary(),
              "Frame times over 20 frames: median 10.00 ms, 95th percentile 19.00 ms, worst 20.00 ms, first 20.00 ms "
              "(100.0 fps)");
}
