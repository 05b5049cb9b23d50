/*
 * Checks the garage's two waits, the hard currency allowance and the rewarded video offer, and the
 * text form in which their restore moments are stored. A test writes moments and counters into the
 * starting record, calls Open to load the garage with both timers, and reads back the widgets, the
 * live progress and the last save. The wall clock is pinned and does not move with the frames, so
 * a test that needs time to pass sets the clock and then runs frames. Moments go through
 * RestoreMoment, which ties the tests of the text form to those of the timers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>

#include "DataControllerFixture.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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
const local_seconds kNow = local_days{year{2026} / 12 / 23} + hours{15} + minutes{4} + seconds{5};
// Day 3 and month 1 can be swapped and still give a valid date, so a reading in the wrong order
// yields another moment instead of a failure.
const local_seconds kAmbiguousDay = local_days{year{2027} / 1 / 3} + hours{16} + minutes{45};
// The United States form puts the month first and the Spanish one the day first, so the pairs of
// writer and reader cover both orders.
const Culture* const kCultures[] = {&Culture::EnglishUnitedStates(), &Culture::SpanishSpain(), &Culture::Invariant()};

// Central European time in 2026 and 2027: UTC+1, and UTC+2 from the last
// Sunday of March to the last Sunday of October, at 01:00 UTC.
seconds Madrid(sys_seconds t) {
    // Takes the days on which the two last Sundays fall. The start is included and the end is not:
    // at 01:00 UTC on 31 October 2027 the offset is already one hour again. Years other than the
    // two listed get one hour throughout.
    const auto summer = [&](int y, unsigned marchDay, unsigned octoberDay) {
        return t >= sys_days{year{y} / 3 / marchDay} + hours{1} && t < sys_days{year{y} / 10 / octoberDay} + hours{1};
    };
    return summer(2026, 29, 25) || summer(2027, 28, 31) ? hours{2} : hours{1};
}

// The garage's two timers over the data controller's fixture, on a pinned
// wall clock, time zone and culture.
class HardCurrencyTimersTest : public DataControllerFixture {
protected:
    // kNow is a local time and names an instant only together with the zone: at UTC+1, 15:04:05 is
    // 14:04:05 UTC.
    void SetUp() override {
        DataControllerFixture::SetUp();
        eng::WallClock::SetZoneForTesting(Madrid);
        eng::WallClock::SetForTesting(kNow);
        Culture::SetCurrent(Culture::EnglishUnitedStates());
    }
    // Clock, zone and culture are set through static calls and not on the fixture, so without this
    // they would carry over into the next test of the same process.
    void TearDown() override {
        eng::WallClock::SetForTesting(std::nullopt);
        eng::WallClock::SetZoneForTesting({});
        Culture::SetCurrent(Culture::FromEnvironment());
        DataControllerFixture::TearDown();
    }

    // Opens the garage and places both timers with their widgets.
    void Open() {
        // The controller outlives scene loads: a case of a table starts
        // from its own record.
        if (DataController* old = DataController::instance) world.DestroyImmediate(old->gameObject());
        Start(SceneIndex::kGarage);
        eng::GameObject& o = world.CreateGameObject("Timers");
        allowance = &o.AddComponent<HardCurrencyManagerMainMenu>();
        // The tests count on these values: the allowance comes back after 4 hours, and the offer
        // below after 0.25 hours, which is 15 minutes. A change here changes the expected moments
        // and countdown texts.
        allowance->hoursToRestoreHc = 4;
        allowance->scFarmingBonusMin = 2;
        // The upper end is not drawn: with 2 and 4 the bonus is 2 or 3.
        allowance->scFarmingBonusMax = 4;
        allowance->timerText = &Label("Allowance Timer");
        allowance->hcScText = &Label("Allowance");
        allowance->hcScImage = &world.CreateGameObject("Allowance Icon").AddComponent<eng::Image>();
        // The order matters: the first sprite goes with the bonus, the second with the counter.
        allowance->hcScSprites = {eng::Sprite::IconOf(eng::Sprite::Icon::Coin),
                                  eng::Sprite::IconOf(eng::Sprite::Icon::Gem)};
        offer = &o.AddComponent<HardCurrencyRewardedVideo>();
        offer->hoursToRestoreHc = 0.25f;
        offer->timerText = &Label("Offer Timer");
        offer->hcRewardValueText = &Label("Reward");
        offer->PlayIcon = &world.CreateGameObject("Play Icon").AddComponent<eng::Image>();
        offer->button = &world.CreateGameObject("ShowRewardedVideo1").AddComponent<eng::Button>();
        world.CreateGameObject("Ads").AddComponent<RewardedAdController>();
        // The tests read the widgets right after Open, so one frame runs here first, with both
        // timers and the ad controller in place.
        world.Frame(1 / 60.0f);
    }
    eng::Text& Label(const char* name) { return world.CreateGameObject(name).AddComponent<eng::Text>(); }
    std::string Text(const eng::Handle<eng::Text>& t) { return t->text(); }
    // Reads the state from the look: the icon opaque and the countdown clear when available, the
    // reverse when waiting. Half-faded values or both at once fail the check, and the button has
    // to agree with the icon in both of its flags. The result is true for the available look.
    bool OfferAvailable() {
        const bool shown = offer->PlayIcon->color().a == 1.0f && offer->timerText->color().a == 0.0f;
        const bool hidden = offer->PlayIcon->color().a == 0.0f && offer->timerText->color().a == 1.0f;
        EXPECT_TRUE(shown || hidden) << "one of the two looks";
        EXPECT_EQ(offer->button->interactable(), shown);
        EXPECT_EQ(offer->button->enabled(), shown);
        return shown;
    }
    // Turns a local time into the text the record holds, by way of UTC, so the pinned zone decides
    // the offset written.
    static std::string At(local_seconds t) { return RestoreMoment::Text(eng::WallClock::ToUtc(t)); }

    // Both are null until Open, which sets them anew on each call; a pointer kept from an earlier
    // case does not belong to the current one.
    HardCurrencyManagerMainMenu* allowance = nullptr;
    HardCurrencyRewardedVideo* offer = nullptr;
};

// 3 January: "01/03/2027" is 3 January in one culture and 1 March in the
// other. The written form is the same in every culture and read alike.
TEST_F(HardCurrencyTimersTest, AMomentIsWrittenOnceForEveryCultureAndReadAlike) {
    eng::WallClock::SetForTesting(kAmbiguousDay);
    const auto instant = eng::WallClock::ToUtc(kAmbiguousDay);
    for (const Culture* writer : kCultures) {
        Culture::SetCurrent(*writer);
        const std::string text = RestoreMoment::Text(instant);
        // The text carries its offset, here +01:00 as January is winter time, so it names one
        // instant without help from the culture or the zone of the reader.
        EXPECT_EQ(text, "2027-01-03T16:45:00+01:00");
        for (const Culture* reader : kCultures) {
            Culture::SetCurrent(*reader);
            // The moment equals the pinned now, so the 4 hour limit does not come into play and
            // the instant must return unchanged.
            EXPECT_EQ(RestoreMoment::Read(text, hours{4}), instant) << writer->name() << " to " << reader->name();
        }
    }
}

// Records written before hold culture text; text that is no moment reads as
// passed; a moment beyond its period (one read in the wrong culture, a
// changed clock) waits one period, and each of those says so.
TEST_F(HardCurrencyTimersTest, OlderAndDamagedMomentsNeverWaitMoreThanAPeriod) {
    eng::WallClock::SetForTesting(kAmbiguousDay);
    const auto now = eng::WallClock::NowUtc();
    struct Case {
        const Culture* culture;
        const char* text;
        RestoreMoment::Instant expected;
        bool warned;
    };
    // Now is 16:45 and the period 15 minutes, so the latest moment accepted is 17:00:00. That one
    // passes without a warning, while 17:00:01 is cut back to it with one. 15:00 at -05:00 is
    // 20:00 UTC, or 21:00 local time, and is cut back too. In the United States order 23 would be
    // the month, so that text is no moment and gives the default instant.
    const Case cases[] = {
        {&Culture::EnglishUnitedStates(), "1/3/2027 4:55:00 PM", now + minutes{10}, false},
        {&Culture::SpanishSpain(), "03/01/2027 16:55:00", now + minutes{10}, false},
        {&Culture::SpanishSpain(), "01/03/2027 16:55:00", now + minutes{15}, true},  // read as 1 March
        {&Culture::EnglishUnitedStates(), "2027-01-03T17:00:00+01:00", now + minutes{15}, false},
        {&Culture::EnglishUnitedStates(), "2027-01-03T17:00:01+01:00", now + minutes{15}, true},
        {&Culture::EnglishUnitedStates(), "2027-01-03T15:00:00-05:00", now + minutes{15}, true},
        {&Culture::EnglishUnitedStates(), "23/12/2026 15:04:05", RestoreMoment::Instant{}, true},
        {&Culture::SpanishSpain(), "", RestoreMoment::Instant{}, true},
        {&Culture::SpanishSpain(), "tomorrow", RestoreMoment::Instant{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Culture::SetCurrent(*c.culture);
        eng::LogCapture log;
        EXPECT_EQ(RestoreMoment::Read(c.text, minutes{15}), c.expected);
        // The warning has to quote the text it is about, so a message about something else does
        // not count.
        EXPECT_EQ(log.CountContaining(std::string("\"") + c.text + "\""), c.warned ? 1 : 0) << "the warning names it";
    }
}

// The countdown runs in real time across the clock changes: an offer due 20
// minutes after it was taken is due then, though the clocks went back or
// forward an hour meanwhile.
TEST_F(HardCurrencyTimersTest, TheOfferWaitsItsRealTimeAcrossAClockChange) {
    struct Case {
        const char* restore;
        RestoreMoment::Instant now;
        bool available;
    };
    const auto utc = [](unsigned mo, unsigned d, int h, int mi) {
        return sys_days{year{2027} / mo / d} + hours{h} + minutes{mi};
    };
    // In UTC the October offer is due at 00:55: at 01:00 it is available, at 00:50 five minutes
    // remain. The March offer is due at 01:05 UTC: at 00:58 it waits, and at 01:05 exactly it is
    // available, so the due moment itself counts as reached.
    const Case cases[] = {
        {"2027-10-31T02:55:00+02:00", utc(10, 31, 1, 0), true},    // 02:00 after the clocks went back
        {"2027-10-31T02:55:00+02:00", utc(10, 31, 0, 50), false},  // 02:50 before
        {"2027-03-28T03:05:00+02:00", utc(3, 28, 0, 58), false},   // 01:58, seven minutes before
        {"2027-03-28T03:05:00+02:00", utc(3, 28, 1, 5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restore);
        // Set in UTC because a local time would not do: on 31 October the hour from 02:00 to 03:00
        // occurs twice.
        eng::WallClock::SetUtcForTesting(c.now);
        initial.progressData.rewardedVideoHardCurrencyTimeRestore = c.restore;
        initial.progressData.isRewardedVideoHardCurrencyAvailable = false;
        eng::LogCapture log;
        Open();
        EXPECT_EQ(OfferAvailable(), c.available);
        // The longest wait here is seven minutes, within the 15 minute period. A warning would
        // mean that the hour of the clock change had been added to it.
        EXPECT_EQ(log.CountContaining("further ahead"), 0);
    }
}

// Both moments equal now, which counts as due. The bonus of 3 and the 5 collected are there to be
// reset: without them the checks for 1 and 0 could pass with nothing done.
TEST_F(HardCurrencyTimersTest, TheFirstVisitRestoresBothAtOnce) {
    initial.progressData.actionPhaseHardCurrencyTimeRestore = At(kNow);
    initial.progressData.rewardedVideoHardCurrencyTimeRestore = At(kNow);
    initial.progressData.softCurrencyFarmingBonus = 3;
    initial.progressData.hardCurrencyCollectedActionPhaseCurrent = 5;
    Open();
    const ProgressData& p = progress();
    EXPECT_EQ(p.softCurrencyFarmingBonus, 1);
    EXPECT_EQ(p.hardCurrencyCollectedActionPhaseCurrent, 0);
    EXPECT_GE(p.hardCurrencyInActionPhaseMax, 4);
    EXPECT_LE(p.hardCurrencyInActionPhaseMax, 9);
    EXPECT_EQ(p.actionPhaseHardCurrencyTimeRestore, At(kNow + hours{4}));
    EXPECT_EQ(Text(allowance->hcScText), "0/" + std::to_string(p.hardCurrencyInActionPhaseMax));
    EXPECT_TRUE(p.isRewardedVideoHardCurrencyAvailable);
    // The offer's moment moves on by a period in the same step that makes it available.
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
    // An hour is left in each case, so the allowance is not restored and the record's own counters
    // decide. 2 of 5 shows the counter with the gem; 5 of 5 shows the bonus with the coin, keeping
    // a 3 already drawn and replacing a 1 by a draw.
    const Case cases[] = {{2, 5, 1, "2/5", eng::Sprite::Icon::Gem},
                          {5, 5, 3, "x 3", eng::Sprite::Icon::Coin},
                          {5, 5, 1, "", eng::Sprite::Icon::Coin}};
    for (const Case& c : cases) {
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
            // The drawn bonus has to be in the save as well, or the next visit would find a 1 and
            // draw again.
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
    // 1 hour, 2 minutes and 9 seconds give "1:2:9", and the offer shows minutes and seconds alone.
    // In the second case the allowance has its full 4 hours left, which is the limit and still a
    // normal wait.
    const Case cases[] = {{hours{1} + minutes{2} + seconds{9}, minutes{5}, "1:2:9", "5:0"},
                          {hours{4}, minutes{3} + seconds{7}, "4:0:0", "3:7"}};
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
    eng::WallClock::SetForTesting(kNow + seconds{1});
    // 62 frames of 1/60 s make about 1.03 s, so the next check has to come within that time. The
    // clock was moved by hand above, as frames do not move it.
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
        // The moment is an hour past, but the offer is already marked available, so opening the
        // garage must leave the value of 3 in place for the grant.
        initial.progressData.rewardedVideoHardCurrencyTimeRestore = At(kNow - hours{1});
        Open();
        ASSERT_TRUE(OfferAvailable()) << "an available offer shows without a countdown";
        world.FindFirst<RewardedAdController>()->ShowAd(c.placement);
        EXPECT_EQ(progress().hardCurrencyAvailable, 10 + c.granted);
        // The offer goes back to waiting after a grant and stays available after the other
        // placement.
        EXPECT_EQ(OfferAvailable(), c.granted == 0);
        if (c.granted == 0) continue;
        EXPECT_TRUE(Playing("3"));
        const int next = progress().rewardedVideoHardCurrencyValue;
        EXPECT_TRUE(next == 2 || next == 3 || next == 5 || next == 10) << next;
        EXPECT_EQ(Text(offer->hcRewardValueText), std::to_string(next));
        EXPECT_EQ(progress().rewardedVideoHardCurrencyTimeRestore, At(kNow + minutes{15}));
        ASSERT_FALSE(saves.empty());
        EXPECT_FALSE(saves.back().progressData.isRewardedVideoHardCurrencyAvailable);
        EXPECT_EQ(saves.back().progressData.hardCurrencyAvailable, 13);
        // The countdown text is read after one more frame; the full period of 15 minutes then
        // shows as "15:0".
        world.Frame(1 / 60.0f);
        EXPECT_EQ(Text(offer->timerText), "15:0");
    }
}

// The reward amount's four values at 60, 25, 10 and 5 per cent.
TEST_F(HardCurrencyTimersTest, TheRewardAmountIsDrawnAtItsChances) {
    Open();
    // Seeded after Open, so draws made while the garage opens do not shift the sequence, and the
    // shares come out the same on each run.
    eng::Random::InitState(7);
    std::map<int, int> drawn;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        offer->UpdateHcValueRewardByVr();
        ++drawn[progress().rewardedVideoHardCurrencyValue];
    }
    // This comes before the loop because drawn[value] adds a missing key with a zero. It also
    // catches a fifth value, which the loop over the four chances would pass by.
    ASSERT_EQ(drawn.size(), 4u);
    const std::map<int, double> chance{{2, 0.60}, {3, 0.25}, {5, 0.10}, {10, 0.05}};
    // The tolerance is wide for this many draws: at a chance of 0.60 the standard deviation of the
    // share is about 0.0035, so 0.015 is more than four of them. Fewer draws would need a wider
    // one.
    for (const auto& [value, p] : chance) EXPECT_NEAR(drawn[value] / double(kDraws), p, 0.015) << value;
}

}  // namespace
