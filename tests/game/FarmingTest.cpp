/*
 * Drives the coin farming series on the action HUD: the first coin starts a clock, each coin adds
 * time and currency, and the gathered amount is banked when the clock runs out or ResetTimer() is
 * called. Tests adjust `initial`, `coinCount` and `configure` before Start(), then take coins and
 * advance time. The outcome is read from the farming fields, the HUD texts, the sounds, the
 * progress record and the list of saves. Unless a test changes them, a coin is worth 5 and adds 2
 * s to a clock that starts at 60 s.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ActionHudFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace {

using FarmingTest = ActionHudFixture;

TEST_F(FarmingTest, FirstCoinStartsTheSeriesAndCoinsRaiseTheClockUpToItsCap) {
    coinCount = 20;
    Start();
    TakeCoin(0);
    EXPECT_FLOAT_EQ(farming().timer, 62.0f) << "60 to start with, plus the coin's 2";
    EXPECT_TRUE(farming().seriesRunning());
    EXPECT_TRUE(Playing("ScFarmingInit"));
    EXPECT_TRUE(Playing("Soft Currency Clock"));
    EXPECT_TRUE(Playing("Soft Currency Collected"));
    const float pitch = PitchOf("Soft Currency Collected");
    EXPECT_GE(pitch, 0.9f);
    EXPECT_LE(pitch, 1.1f);
    eng::GameObject* burst = farming().psInstantiatedCoinCollected.get();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), eng::Vector3(1.0f, 0.0f, 2.0f)) << "where the coin was";

    // Twenty coins would bring the clock to 60 + 20 * 2 = 100 s, so the cap of 90 s is what shows.
    // The amount has no such limit here: 20 * 5 = 100, which is just enough for the first tier.
    for (int i = 1; i < 20; ++i) TakeCoin(i);
    EXPECT_FLOAT_EQ(farming().timer, 90.0f) << "capped at maxTimeLeft";
    EXPECT_FLOAT_EQ(farming().SoftCurrencyCollected, 100.0f);

    Advance(0.5f);
    EXPECT_FLOAT_EQ(hud().softCurrencyFarmingCanvasGroup->alpha(), 1.0f) << "the farming panel is shown";
    EXPECT_TRUE(hud().softCurrencyFarmingCanvasGroup->interactable);
    EXPECT_EQ(TextOf(farming().SoftCurrencyCollectedText), "100");
    EXPECT_EQ(TextOf(farming().multiplierText), "x 2");
    EXPECT_EQ(TextOf(farming().timerText), "89.4") << "three ticks of 0.2 s, the first at once";
    EXPECT_NEAR(farming().BarTimeLeft->fillAmount(), 89.4f / 90.0f, 1e-4f);
    Advance(5.0f);
    EXPECT_FALSE(farming().psInstantiatedCoinCollected) << "the burst is gone 5 s later";
}

// The ring is the share of the way from the tier reached to the next one. With tiers at 100 and
// 250, an amount of 50 gives 50 / 100 = 0.5, and 175 gives (175 - 100) / (250 - 100) = 0.5. At 600
// the top tier is reached and the ring stays full. A single coin carries the whole amount, so it
// can pass several tiers at once.
TEST_F(FarmingTest, TheAmountPicksTheTierAndTheRingShowsTheWayToTheNext) {
    struct Case {
        int amount;
        int multiplier;
        float ring;
        bool tierSound;
    };
    for (const Case c : {Case{50, 1, 0.5f, false}, Case{175, 2, 0.5f, true}, Case{600, 5, 1.0f, true}}) {
        SCOPED_TRACE(c.amount);
        configure = [&](ActionHud& h) { h.farming.scValue = c.amount; };
        Start();
        TakeCoin();
        EXPECT_EQ(farming().multiplier, c.multiplier);
        EXPECT_FLOAT_EQ(farming().CircleMultiplierValue, c.ring);
        EXPECT_EQ(Playing("ScFarmingCicle"), c.tierSound);
        Advance(0.1f);
        EXPECT_FLOAT_EQ(farming().CircleMultiplierImage->fillAmount(), c.ring);
    }
}

TEST_F(FarmingTest, TheTierSoundPlaysOncePerTierReachedInASeries) {
    coinCount = 8;
    configure = [](ActionHud& h) { h.farming.scValue = 50; };
    Start();
    // Running amounts 50, 100, 150, 200, 250, 300.
    for (bool expected : {false, true, false, false, true, false}) {
        // Silences what earlier coins started, so that a tier sound heard below belongs to this
        // coin. Only 100 and 250 reach a new tier.
        Hush();
        TakeCoin();
        EXPECT_EQ(Playing("ScFarmingCicle"), expected) << "amount " << farming().SoftCurrencyCollected;
    }
}

TEST_F(FarmingTest, TheFarmingBonusMultipliesEachCoinAndShowsItsBadge) {
    initial.progressData.softCurrencyFarmingBonus = 3;
    configure = [](ActionHud& h) { h.farming.scValue = 40; };
    Start();
    ASSERT_TRUE(farming().softCurrencyFarmingMultiplierBonusImage->activeSelf());
    EXPECT_EQ(TextOf(farming().softCurrencyFarmingMultiplierBonusValueText), "x3");
    TakeCoin();
    EXPECT_FLOAT_EQ(farming().SoftCurrencyCollected, 120.0f);
    EXPECT_EQ(farming().multiplier, 2) << "the amount, not the coin count, meets the first tier";
}

// The product has to be formed in a type wider than int and the sum clamped before it is stored.
// ResetTimer(false) banks at once, without waiting for the clock.
TEST_F(FarmingTest, ExtremeFarmingBonusesBankWithinTheBalancesRange) {
    struct Case {
        int bonus, balance, banked;
    };
    // A coin of 5 times the bonus is far beyond an int either way.
    for (const Case c : {Case{INT_MAX, 1000, INT_MAX}, Case{INT_MIN, -1000, INT_MIN}}) {
        SCOPED_TRACE(c.bonus);
        initial.progressData.softCurrencyFarmingBonus = c.bonus;
        initial.progressData.softCurrencyAvailable = c.balance;
        Start();
        TakeCoin();
        farming().ResetTimer(false);
        EXPECT_EQ(progress().softCurrencyAvailable, c.banked) << "the sum stops at the end of the range";
    }
}

// From 20 s down the pitch is 3 - timeLeft / 10, so 5 s gives 2.5; above 20 s it stays at 1. The
// timer is set by hand and SeriesManager() called directly, which ties each pitch to an exact
// time.
TEST_F(FarmingTest, TheClockSoundRisesInPitchAsTheTimeRunsOut) {
    Start();
    TakeCoin();
    struct Case {
        float timeLeft;
        float pitch;
    };
    for (const Case c : {Case{40, 1}, Case{20, 1}, Case{10, 2}, Case{5, 2.5f}, Case{0, 3}}) {
        farming().timer = c.timeLeft;
        farming().SeriesManager();
        EXPECT_FLOAT_EQ(PitchOf("Soft Currency Clock"), c.pitch) << c.timeLeft << " s left";
    }
}

TEST_F(FarmingTest, RunningOutBanksTheSeriesAndBringsEveryCoinBack) {
    const int before = initial.progressData.softCurrencyAvailable;
    const int accumulated = initial.progressData.softCurrencyAccumulated;
    Start();
    TakeCoin(0);
    TakeCoin(1);
    EXPECT_EQ(ActiveCoins(), coinCount - 2);

    Advance(63.5f);
    EXPECT_TRUE(farming().seriesRunning()) << "64 s on the clock";
    EXPECT_TRUE(saves.empty()) << "nothing is banked while the series runs";
    // The series ends on a tick, not on an exact frame, so the test steps up to it. The limit of
    // 100 frames makes a series that never ends fail the next check instead of hanging.
    for (int frames = 0; farming().seriesRunning() && frames < 100; ++frames) world.Frame(kFrame);
    EXPECT_FALSE(farming().seriesRunning());
    EXPECT_EQ(progress().softCurrencyAvailable, before + 10);
    EXPECT_EQ(progress().softCurrencyAccumulated, accumulated + 10);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].progressData.softCurrencyAvailable, before + 10);
    EXPECT_EQ(ActiveCoins(), coinCount);
    EXPECT_TRUE(Playing("Serie No Completed"));
    EXPECT_FALSE(Playing("Soft Currency Clock"));
    EXPECT_EQ(farming().timer, 0.0f);
    EXPECT_EQ(TextOf(farming().timerText), "0.0");
    EXPECT_FALSE(hud().softCurrencyFarmingCanvasGroup->interactable) << "the farming panel is hidden";
    EXPECT_EQ(TextOf(hud().deltaCurrencyTotalsText[0]), "+10") << "the HUD counts the banked coins up";
}

// ResetTimer(false) hides the coins whether or not a series runs, but banks and saves only when
// one does. ScReset() is the other half of the pair and brings all the coins back.
TEST_F(FarmingTest, AMinigameBanksTheSeriesAndHidesTheCoinsUntilItEnds) {
    Start();
    farming().ResetTimer(false);
    EXPECT_TRUE(saves.empty()) << "no series: nothing banked";
    EXPECT_EQ(TextOf(hud().deltaCurrencyTotalsText[0]), "+0") << "and nothing counted up";
    EXPECT_FALSE(coins()->activeSelf());
    farming().ScReset();
    EXPECT_EQ(ActiveCoins(), coinCount);

    TakeCoin(0);
    farming().ResetTimer(false);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(progress().softCurrencyAvailable, initial.progressData.softCurrencyAvailable + 5);
    EXPECT_FALSE(coins()->activeSelf());
    EXPECT_FALSE(farming().seriesRunning());
    farming().ScReset();
    EXPECT_EQ(ActiveCoins(), coinCount) << "the coin taken before the minigame is back too";
}

TEST_F(FarmingTest, TheWarningPulsesBelowFifteenSecondsAndStopsWhenCoinsLiftTheClock) {
    coinCount = 4;
    configure = [](ActionHud& h) { h.farming.InitTimerDuration = 12.0f; };
    Start();
    eng::Button& button = *farming().BackgroundMultpilierButton;
    // Read before the first coin, since the pulse overwrites the button's colours. The clock then
    // goes from 12 + 2 = 14 s, below the limit of 15 s, to about 17.6 s with the next two coins.
    const eng::Color normal = button.colors().normalColor;
    TakeCoin(0);
    Advance(0.3f);
    EXPECT_TRUE(farming().isWarningAnimationActive);
    EXPECT_GT(farming().warningGlowImage->color().a, 0.0f);
    EXPECT_NE(button.colors().normalColor, normal) << "the button's colour pulses";

    TakeCoin(1);
    TakeCoin(2);
    Advance(0.2f);
    EXPECT_FALSE(farming().isWarningAnimationActive) << "the clock is above 15 s again";
    EXPECT_EQ(button.colors().normalColor, normal);
    Advance(0.2f);
    EXPECT_EQ(farming().warningGlowImage->color().a, 0.0f);
    EXPECT_EQ(button.colors().normalColor, normal) << "the pulse was killed, not left running";
}

TEST_F(FarmingTest, MismatchedTierTablesAndAMissingGlowAreReportedAndTheSeriesStillRuns) {
    // Has to exist before Start(), which is when the mismatch and the missing glow are reported.
    eng::LogCapture log;
    configure = [](ActionHud& h) {
        h.farming.multiplierValues = {2, 3};
        h.farming.warningGlowImage.reset();
        h.farming.scValue = 600;
        h.farming.InitTimerDuration = 1.0f;
    };
    Start();
    EXPECT_EQ(log.CountContaining("no tienen el mismo tamaño"), 1);
    EXPECT_EQ(log.Count("No se ha asignado una 'warningGlowImage' en el Inspector. La animación de alpha no se "
                        "ejecutará."),
              1);
    // An amount of 600 passes every threshold, but the last one has no entry in the shortened
    // multiplier table. The clock holds 1 + 2 = 3 s, so the 4 s below are enough to end the series
    // and bank the coin.
    TakeCoin();
    EXPECT_EQ(farming().multiplier, 1) << "a tier with no multiplier is not reached";
    Advance(4.0f);
    EXPECT_EQ(progress().softCurrencyAvailable, initial.progressData.softCurrencyAvailable + 600);
}

// With a bonus of 0 a coin is worth nothing but still adds its 2 s. The end of a series must
// therefore depend on the clock and not on an amount above zero. The start sound, heard again
// after Hush(), shows that the second coin opened a new series.
TEST_F(FarmingTest, ASeriesThatGathersNothingStillEndsAndTheNextCoinStartsAFreshOne) {
    initial.progressData.softCurrencyFarmingBonus = 0;
    configure = [](ActionHud& h) { h.farming.InitTimerDuration = 1.0f; };
    Start();
    TakeCoin(0);
    Advance(4.0f);
    EXPECT_FALSE(farming().seriesRunning()) << "the tick does not run on for ever";
    EXPECT_EQ(farming().timer, 0.0f);
    Hush();
    TakeCoin(1);
    EXPECT_TRUE(Playing("ScFarmingInit"));
}

}  // namespace
