#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/app/HeadlessFrameTimes.h"

using namespace eng;

namespace {
std::vector<float> First(HeadlessFrameTimes times, int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(times.Next());
    return out;
}
}  // namespace

// Jittered frames repeat with their seed, stay within their bounds and
// reach both ends of them, so a run visits short and long frames alike.
TEST(HeadlessFrameTimes, JitterRepeatsWithItsSeedAndSpansItsRange) {
    const std::vector<float> a = First(HeadlessFrameTimes::Jittered(7), 2000);
    EXPECT_EQ(a, First(HeadlessFrameTimes::Jittered(7), 2000));
    EXPECT_NE(a, First(HeadlessFrameTimes::Jittered(8), 2000));
    float shortest = 1.0f, longest = 0.0f;
    for (float f : a) {
        shortest = std::min(shortest, f);
        longest = std::max(longest, f);
    }
    EXPECT_GE(shortest, HeadlessFrameTimes::kShortest);
    EXPECT_LE(longest, HeadlessFrameTimes::kLongest);
    EXPECT_LT(shortest, 0.012f);
    EXPECT_GT(longest, 0.098f);
    EXPECT_EQ(First(HeadlessFrameTimes::Fixed(0.05f), 3), (std::vector<float>{0.05f, 0.05f, 0.05f}));
    EXPECT_EQ(HeadlessFrameTimes().Next(), HeadlessFrameTimes::kDefault);
}
