/*
 * Checks that a rewarded ad pays out the running farming series, first by calling the controller
 * with each placement and then through the panel's button. Each round takes one coin to start a
 * series, then compares the currency before and after and looks at whether the series still runs.
 */
#include <gtest/gtest.h>

#include "ActionHudFixture.h"
#include "engine/ui/Button.h"
#include "game/startup/RewardedAdController.h"

namespace {

using RewardedAdTest = ActionHudFixture;

// Placement "2" multiplies the running series by its tier and banks it at
// once; any other placement grants nothing.
TEST_F(RewardedAdTest, PlacementTwoMultipliesTheRunningSeriesAndOthersGrantNothing) {
    struct Case {
        const char* placement;
        int banked;
    };
    // One coin of 120 at the first multiplier, 3, banks 360. The other placements, the empty one
    // included, must leave the series running and the balance alone.
    for (const Case c : {Case{"2", 360}, Case{"3", 0}, Case{"1", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.placement);
        configure = [](ActionHud& h) {
            h.farming.scValue = 120;
            h.farming.multiplierValues = {3, 4, 5};
        };
        Start();
        const int before = progress().softCurrencyAvailable;
        TakeCoin(0);
        world.FindFirst<RewardedAdController>()->ShowAd(c.placement);
        EXPECT_EQ(progress().softCurrencyAvailable, before + c.banked);
        EXPECT_EQ(farming().seriesRunning(), c.banked == 0);
        EXPECT_EQ(Playing("ScFarmingAd"), c.banked != 0);
        if (c.banked) {
            EXPECT_EQ(ActiveCoins(), coinCount) << "every coin is back";
            EXPECT_EQ(TextOf(hud().deltaCurrencyTotalsText[0]), "+360") << "the gain shown is the one banked";
        }
    }
}

TEST_F(RewardedAdTest, TheFarmingPanelsButtonAsksForPlacementTwo) {
    Start();
    const int before = progress().softCurrencyAvailable;
    TakeCoin(0);
    eng::Button* button = farming().BackgroundMultpilierButton.get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject().name(), "MultiplierButton");
    button->Press();
    // The coin is worth 5 here, so 5 x 1 is banked.
    EXPECT_EQ(progress().softCurrencyAvailable, before + 5) << "multiplier 1 below the first tier";
    EXPECT_FALSE(farming().seriesRunning());
}

}  // namespace
