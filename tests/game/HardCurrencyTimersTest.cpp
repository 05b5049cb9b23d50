/*
 * Checks the garage's two hard currency timers, the text form of the moments they wait for, and
 * the rewarded offer. Tests put restore moments into the initial record as text, call Open to load
 * the garage and run one frame, then compare widgets, progress and saves. Wall clock and culture
 * are process-wide and pinned, so a moment such as four hours from now has one exact spelling.
 * Frames advance game time but not the pinned clock; a test that needs time to pass has to move
 * both.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "DataControllerFixture.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include <map>
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/garage/HardCurrencyManagerMainMenu.h"
#include "game/garage/HardCurrencyRewardedVideo.h"
#include "game/startup/RewardedAdController.h"
#include "game/state/RestoreMoment.h"

namespace {

using namespace std::chrono;
using eng::Culture;

// 23 December 2026, 15:04:05 local time.
const RestoreMoment::LocalTime kNow = local_days{year{2026} / 12 / 23} + hours{15} + minutes{4} + seconds{5};

// The garage's two timers over the data controller's fixture, on a pinned
// wall clock and culture.
class HardCurrencyTimersTest : public DataControllerFixture {
protected:
    // The culture has to be pinned before a test calls At, since the moments are spelled in
    // whatever culture is current, and the timers must read them back in the same one.
    void SetUp() override {
        DataControllerFixture::SetUp();
        eng::WallClock::SetForTesting(kNow);
        Culture::SetCurrent(Culture::EnglishUnitedStates());
    }
    // Both settings are static and would leak into later tests in the same process, so the real
    // clock and the environment's culture are put back.
    void TearDown() override {
        eng::WallClock::SetForTesting(std::nullopt);
        Culture::SetCurrent(Culture::FromEnvironment());
        DataControllerFixture::TearDown();
    }

    // Opens the garage and places both timers with their widgets.
    void Open() {
        // The controller outlives scene loads: a case of a table starts
        // from its own record.
        if (DataController* old = DataController::instance) world.DestroyImmediate(old->gameObject());
        // The garage starts from initial, so tests fill that record before they call Open; later
        // changes to it do not reach the running scene.
        Start(SceneIndex::kGarage);
        eng::GameObject& o = world.CreateGameObject("Timers");
        allowance = &o.AddComponent<HardCurrencyManagerMainMenu>();
        allowance->hoursToRestoreHc = 4;
        // The upper bound is exclusive: with 2 and 4 the draw gives 2 or 3, as the allowance test
        // expects.
        allowance->scFarmingBonusMin = 2;
        allowance->scFarmingBonusMax = 4;
        allowance->timerText = &Label("Allowance Timer");
        allowance->hcScText = &Label("Allowance");
        allowance->hcScImage = &world.CreateGameObject("Allowance Icon").AddComponent<eng::Image>();
        // The order matters: index 0 is the coin shown with the bonus, index 1 the gem shown with
        // the counter.
        allowance->hcScSprites = {eng::Sprite::IconOf(eng::Sprite::Icon::Coin), eng::Sprite::IconOf(eng::Sprite::Icon::Gem)};
        offer = &o.AddComponent<HardCurrencyRewardedVideo>();
        // A quarter of an hour, which is where the 15 minutes in the expected moments come from.
        offer->hoursToRestoreHc = 0.25f;
        offer->timerText = &Label("Offer Timer");
        offer->hcRewardValueText = &Label("Reward");
        offer->PlayIcon = &world.CreateGameObject("Play Icon").AddComponent<eng::Image>();
        offer->button = &world.CreateGameObject("ShowRewardedVideo1").AddComponent<eng::Button>();
        world.CreateGameObject("Ads").AddComponent<RewardedAdController>();
        // The widgets are assigned before this frame, which gives the timers their first check.
        // Tests can therefore read the labels as soon as Open returns.
        world.Frame(1 / 60.0f);
    }
    eng::Text& Label(const char* name) { return world.CreateGameObject(name).AddComponent<eng::Text>(); }
    std::string Text(const eng::Handle<eng::Text>& t) { return t->text(); }
    // Returns whether the offer is on show and checks on the way that icon, countdown and button
    // agree. Alphas are compared exactly, so a half-faded mixture fails the first expectation and
    // is returned as not available.
    bool OfferAvailable() {
        const bool shown = offer->PlayIcon->color().a == 1.0f && offer->timerText->color().a == 0.0f;
        const bool hidden = offer->PlayIcon->color().a == 0.0f && offer->timerText->color().a == 1.0f;
        EXPECT_TRUE(shown || hidden) << "one of the two looks";
        EXPECT_EQ(offer->button->interactable(), shown);
        EXPECT_EQ(offer->button->enabled(), shown);
        return shown;
    }
    // Spells a moment the way the game stores it, in the current culture.
    static std::string At(RestoreMoment::LocalTime t) { return RestoreMoment::Text(t); }

    HardCurrencyManagerMainMenu* allowance = nullptr;
    HardCurrencyRewardedVideo* offer = nullptr;
};

TEST(RestoreMomentTest, AMomentIsWrittenAndReadBackInEachCulture) {
    struct Case {
        const Culture* culture;
        const char* text;
    };
    // The same moment in three spellings: month first with a 12-hour clock, so 15 becomes 3 PM;
    // day first with 24 hours; month first with 24 hours. None of them marks its culture, so the
    // reader has to use the one that wrote it.
    const Case cases[] = {{&Culture::EnglishUnitedStates(), "12/23/2026 3:04:05 PM"},
                          {&Culture::SpanishSpain(), "23/12/2026 15:04:05"},
                          {&Culture::Invariant(), "12/23/2026 15:04:05"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Culture::SetCurrent(*c.culture);
        EXPECT_EQ(RestoreMoment::Text(kNow), c.text);
        EXPECT_EQ(RestoreMoment::Read(c.text), kNow);
    }
    // These plain tests have no fixture to restore the culture, so they do it themselves.
    Culture::SetCurrent(Culture::FromEnvironment());
}

// Written under es-ES ("23/12/2026 ...": no month 23) and read under en-US,
// or damaged: read as passed with a warning naming the text.
TEST(RestoreMomentTest, AMomentThatDoesNotParseInTheCurrentCultureHasPassed) {
    Culture::SetCurrent(Culture::EnglishUnitedStates());
    eng::WallClock::SetForTesting(kNow);
    for (const char* text : {"23/12/2026 15:04:05", "", "tomorrow"}) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        // Strictly before now, so a timer holding such a text restores at once instead of waiting
        // for a moment it cannot read.
        EXPECT_LT(RestoreMoment::Read(text), kNow);
        EXPECT_GT(log.CountContaining(std::string("\"") + text + "\""), 0) << "the warning names the text";
    }
    eng::WallClock::SetForTesting(std::nullopt);
    Culture::SetCurrent(Culture::FromEnvironment());
}

TEST_F(HardCurrencyTimersTest, TheFirstVisitRestoresBothAtOnce) {
    // Both moments equal the pinned now, which tests the boundary: a period is over when its
    // moment is reached, not just after it. The bonus of 3 and the count of 5 are there to be
    // reset.
    initial.progressData.actionPhaseHardCurrencyTimeRestore = At(kNow);
    initial.progressData.rewardedVideoHardCurrencyTimeRestore = At(kNow);
    initial.progressData.softCurrencyFarmingBonus = 3;
    initial.progressData.hardCurrencyCollectedActionPhaseCurrent = 5;
    Open();
    const ProgressData& p = progress();
    EXPECT_EQ(p.softCurrencyFarmingBonus, 1);
    EXPECT_EQ(p.hardCurrencyCollectedActionPhaseCurrent, 0);
    // The new maximum is drawn at random, so its range is checked and the label is compared with
    // whatever was drawn.
    EXPECT_GE(p.hardCurrencyInActionPhaseMax, 4);
    EXPECT_LE(p.hardCurrencyInActionPhaseMax, 9);
    // The next period runs from now: 15:04:05 plus four hours gives 19:04:05, and the offer's
    // quarter of an hour below gives 15:19:05.
    EXPECT_EQ(p.actionPhaseHardCurrencyTimeRestore, At(kNow + hours{4}));
    EXPECT_EQ(Text(allowance->hcScText), "0/" + std::to_string(p.hardCurrencyInActionPhaseMax));
    EXPECT_TRUE(p.isRewardedVideoHardCurrencyAvailable);
    EXPECT_EQ(p.rewardedVideoHardCurrencyTimeRestore, At(kNow + minutes{15}));
    EXPECT_TRUE(OfferAvailable());
    ASSERT_FALSE(saves.empty());
    EXPECT_TRUE(saves.back().progressData.isRewardedVideoHardCurrencyAvailable);
}

// Within the period: the counter, or the bonus once all are collected
// (drawn from the garage's own range when none was drawn yet).
TEST_F(HardCurrencyTimersTest, TheAllowanceShowsTheCounterOrTheBonus) {
    struct Case {
        int collected, max, bonus;
        const char* shown;  // "" for a drawn bonus
        eng::Sprite::Icon icon;
    };
    // With 2 of 5 the counter shows. With 5 of 5 the bonus shows: a stored 3 is kept, while a
    // stored 1 means none was drawn and makes the garage draw one.
    const Case cases[] = {{2, 5, 1, "2/5", eng::Sprite::Icon::Gem},
                          {5, 5, 3, "x 3", eng::Sprite::Icon::Coin},
                          {5, 5, 1, "", eng::Sprite::Icon::Coin}};
    for (const Case& c : cases) {
        // Gives the cases distinct labels: 21, 53 and 51.
        SCOPED_TRACE(c.collected * 10 + c.bonus);
        initial.progressData.actionPhaseHardCurrencyTimeRestore = At(kNow + hours{1});
        initial.progressData.hardCurrencyCollectedActionPhaseCurrent = c.collected;
        initial.progressData.hardCurrencyInActionPhaseMax = c.max;
        initial.progressData.softCurrencyFarmingBonus = c.bonus;
        Open();
        EXPECT_EQ(allowance->hcScImage->sprite.icon, c.icon);
        if (*c.shown) {
            EXPECT_EQ(Text(allowance->hcScText), c.shown);
            EXPECT_EQ(progress().softCurrencyFarmingBonus, c.bonus);
        } else {
            const int drawn = progress().softCurrencyFarmingBonus;
            EXPECT_TRUE(drawn == 2 || drawn == 3) << drawn;
            EXPECT_EQ(Text(allowance->hcScText), "x " + std::to_string(drawn));
            ASSERT_FALSE(saves.empty());
            // The drawn bonus must reach the save, or another visit would find 1 again and draw a
            // different one.
            EXPECT_EQ(saves.back().progressData.softCurrencyFarmingBonus, drawn);
        }
    }
}

TEST_F(HardCurrencyTimersTest, CountdownsShowTheirComponentsWithoutLeadingZeros) {
    struct Case {
        seconds allowanceLeft, offerLeft;
        const char* allowanceText;
        const char* offerText;
    };
    // Larger units are dropped, not carried over. An offer 1 h 5 min away shows minutes and
    // seconds alone, 5:0, and 26 hours show as 2:0:0 because the whole day is left out.
    const Case cases[] = {{hours{1} + minutes{2} + seconds{9}, hours{1} + minutes{5}, "1:2:9", "5:0"},
                          {hours{26}, minutes{3} + seconds{7}, "2:0:0", "3:7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allowanceText);
        initial.progressData.actionPhaseHardCurrencyTimeRestore = At(kNow + c.allowanceLeft);
        initial.progressData.rewardedVideoHardCurrencyTimeRestore = At(kNow + c.offerLeft);
        initial.progressData.isRewardedVideoHardCurrencyAvailable = false;
        Open();
        EXPECT_EQ(Text(allowance->timerText), c.allowanceText);
        EXPECT_EQ(Text(offer->timerText), c.offerText);
        EXPECT_FALSE(OfferAvailable());
    }
}

// The second it turns: waiting one check, available the next, saved.
TEST_F(HardCurrencyTimersTest, TheOfferTurnsAvailableAtTheSecondItsTimeComes) {
    initial.progressData.rewardedVideoHardCurrencyTimeRestore = At(kNow + seconds{1});
    initial.progressData.isRewardedVideoHardCurrencyAvailable = false;
    Open();
    EXPECT_FALSE(OfferAvailable());
    EXPECT_EQ(Text(offer->timerText), "0:1");
    // Moving the clock is not enough, since the timer looks at it only when it makes a check. 62
    // frames of 1/60 s are about 1.03 s of game time, just over a second, so a check falls within
    // them.
    eng::WallClock::SetForTesting(kNow + seconds{1});
    for (int i = 0; i < 62; ++i) world.Frame(1 / 60.0f);
    EXPECT_TRUE(OfferAvailable());
    EXPECT_TRUE(progress().isRewardedVideoHardCurrencyAvailable);
    ASSERT_FALSE(saves.empty());
    EXPECT_TRUE(saves.back().progressData.isRewardedVideoHardCurrencyAvailable);
}

// Placement "1" grants the amount on show with "3", draws the next, waits
// again and saves; "3" changes nothing.
TEST_F(HardCurrencyTimersTest, ShowAdOneGrantsTheOfferAndOtherPlacementsNothing) {
    struct Case {
        const char* placement;
        int granted;
    };
    for (const Case c : {Case{"1", 3}, Case{"3", 0}}) {
        SCOPED_TRACE(c.placement);
        initial.progressData.isRewardedVideoHardCurrencyAvailable = true;
        initial.progressData.rewardedVideoHardCurrencyValue = 3;
        initial.progressData.hardCurrencyAvailable = 10;
        // The moment lies an hour back while the offer is still unclaimed: it must stay on show
        // with its amount of 3, not be renewed.
        initial.progressData.rewardedVideoHardCurrencyTimeRestore = At(kNow - hours{1});
        Open();
        ASSERT_TRUE(OfferAvailable()) << "an available offer shows without a countdown";
        // The grant is complete when ShowAd returns; the checks that follow run no frame first.
        world.FindFirst<RewardedAdController>()->ShowAd(c.placement);
        EXPECT_EQ(progress().hardCurrencyAvailable, 10 + c.granted);
        EXPECT_EQ(OfferAvailable(), c.granted == 0);
        if (c.granted == 0) continue;
        EXPECT_TRUE(Playing("3"));
        const int next = progress().rewardedVideoHardCurrencyValue;
        // The next amount may be 3 again, so the test accepts the four possible values and does
        // not ask for a change.
        EXPECT_TRUE(next == 2 || next == 3 || next == 5 || next == 10) << next;
        EXPECT_EQ(Text(offer->hcRewardValueText), std::to_string(next));
        EXPECT_EQ(progress().rewardedVideoHardCurrencyTimeRestore, At(kNow + minutes{15}));
        ASSERT_FALSE(saves.empty());
        EXPECT_FALSE(saves.back().progressData.isRewardedVideoHardCurrencyAvailable);
        // The 10 held before plus the 3 on show; the same save has the offer marked as taken, so a
        // reload cannot grant it twice.
        EXPECT_EQ(saves.back().progressData.hardCurrencyAvailable, 13);
        // The countdown label is refreshed by the timer's own check, so it needs a frame, unlike
        // the amount above.
        world.Frame(1 / 60.0f);
        EXPECT_EQ(Text(offer->timerText), "15:0");
    }
}

// The reward amount's four values at 60, 25, 10 and 5 per cent.
TEST_F(HardCurrencyTimersTest, TheRewardAmountIsDrawnAtItsChances) {
    Open();
    // Seeded after Open, so draws made while the garage starts do not shift the sequence being
    // measured.
    eng::Random::InitState(7);
    std::map<int, int> drawn;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        offer->UpdateHcValueRewardByVr();
        ++drawn[progress().rewardedVideoHardCurrencyValue];
    }
    // Has to come before the loop: reading drawn[value] inserts a zero for a missing value. It
    // also rules out amounts outside the table.
    ASSERT_EQ(drawn.size(), 4u);
    const std::map<int, double> chance{{2, 0.60}, {3, 0.25}, {5, 0.10}, {10, 0.05}};
    // For a chance of 0.60, 20000 draws have a standard error of about 0.0035, so 0.015 leaves
    // over four of them, yet still tells 5 per cent from 10.
    for (const auto& [value, p] : chance) EXPECT_NEAR(drawn[value] / double(kDraws), p, 0.015) << value;
}

}  // namespace
