/*
 * Checks the fixed tables behind the destruction minigame: where boxes stand at each level, how
 * long a level lasts, and what it costs and pays. Rules are tested for every level, so edited
 * tables must still satisfy them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenes/DestructionLayouts.h"
#include "game/scenes/MinigameEconomy.h"

namespace {

// Distance along the ground only, because type 1 boxes sit higher than the rest.
float Flat(eng::Vector3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

TEST(DestructionLayoutsTest, EveryLayoutIsPlayableAroundItsEntryPoint) {
    const auto layouts = DestructionLayouts::All();
    std::size_t previousCounting = 0;
    for (std::size_t level = 0; level < layouts.size(); ++level) {
        SCOPED_TRACE(level);
        const DestructionLayouts::Layout& l = layouts[level];
        ASSERT_EQ(l.types.size(), l.offsets.size());
        std::size_t counting = 0;
        for (std::size_t i = 0; i < l.offsets.size(); ++i) {
            const int type = l.types[i];
            ASSERT_GE(type, 0);
            ASSERT_LE(type, 3);
            // Type 3 is never required for a win, so {0, 0, 1, 2, 3} counts as 4.
            counting += type != 3 ? 1 : 0;
            EXPECT_GE(Flat(l.offsets[i]), 6.0f) << "box " << i << " blocks the start trigger";
            EXPECT_LE(Flat(l.offsets[i]), 30.0f) << "box " << i << " is out of the way";
            EXPECT_FLOAT_EQ(l.offsets[i].y, type == 1 ? 3.0f : 1.0f);
            // Looking only at earlier boxes compares each pair once.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(eng::Vector3::Distance(l.offsets[i], l.offsets[j]), 2.5f) << "boxes " << j << " and " << i;
        }
        // Each level asks for at least as much as the one before.
        EXPECT_GE(counting, previousCounting);
        previousCounting = counting;
    }
    EXPECT_EQ(layouts[0].types, (std::vector<int>{0, 0, 1, 2, 3}));
}

TEST(DestructionLayoutsTest, TheTablesCoverLevelsZeroToSevenAndEveryLevelPaysMoreThanItCosts) {
    const std::vector<float> countdowns = DestructionLayouts::Countdowns();
    const std::vector<float> costs = MinigameEconomy::EntryCosts();
    const std::vector<eng::Vector3> rewards = MinigameEconomy::Rewards();
    ASSERT_EQ(countdowns.size(), 8u);
    ASSERT_EQ(costs.size(), 8u);
    ASSERT_EQ(rewards.size(), 8u);
    for (std::size_t level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        EXPECT_GT(countdowns[level], 0.0f);
        // The reward's x is paid in the currency of the entry cost, so a win must return more than
        // was spent.
        EXPECT_GT(rewards[level].x, costs[level]);
        EXPECT_GE(rewards[level].y, 0.0f);
        EXPECT_GE(rewards[level].z, 0.0f);
    }
}

}  // namespace
