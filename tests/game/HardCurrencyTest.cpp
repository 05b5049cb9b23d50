/*
 * Checks how hard currency pickups are placed for a visit, what taking one grants and stores, and
 * what taking the last one due does to the farming bonus. A test first shapes the starting record
 * through Period and, where needed, the number of spawn positions or a change to the HUD, and then
 * calls Start, so these settings have to come before it. After that it hands a pickup to
 * HardCurrencyCollected and compares the live progress, the saved records, the panel and the log.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <tuple>

#include "ActionHudFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

class HardCurrencyTest : public ActionHudFixture {
protected:
    // A pickup counts while it hangs under the container, carries the tag and is active itself.
    // The list is built anew on each call, so a test sees the pickups left at that moment; front()
    // on it needs at least one still due.
    std::vector<eng::GameObject*> Pickups() {
        std::vector<eng::GameObject*> out;
        for (eng::Transform* t : hardCurrency().hardCurrencyContainer->children())
            if (t->gameObject().CompareTag("HardCurrency") && t->gameObject().activeSelf())
                out.push_back(&t->gameObject());
        return out;
    }
    // Writes to the starting record, so it has an effect on a round when called before that
    // round's Start. The pickups due are max less current: 5 and 2 leave 3. A bonus of 1 stands
    // for none rolled yet.
    void Period(int max, int current, int bonus) {
        initial.progressData.hardCurrencyInActionPhaseMax = max;
        initial.progressData.hardCurrencyCollectedActionPhaseCurrent = current;
        initial.progressData.softCurrencyFarmingBonus = bonus;
    }
};

TEST_F(HardCurrencyTest, EachVisitPlacesThePickupsStillDueAtDistinctPositions) {
    struct Case {
        int max, current, positions, placed;
        bool warned;
    };
    // With 9 due and 4 positions, 4 are placed and the shortage is logged; with none due there is
    // no warning. The two rows with INT_MAX and INT_MIN have a difference that does not fit an
    // int: the first must still fill the 4 positions, the second must place nothing.
    for (const Case c :
         {Case{5, 0, 12, 5, false}, Case{5, 5, 12, 0, false}, Case{5, 2, 12, 3, false}, Case{9, 0, 4, 4, true},
          Case{5, 0, 0, 0, true}, Case{INT_MAX, INT_MIN, 4, 4, true}, Case{INT_MIN, INT_MAX, 4, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.max << " due, " << c.current << " taken, " << c.positions << " positions");
        eng::LogCapture log;
        Period(c.max, c.current, 1);
        spawnCount = c.positions;
        Start();
        std::set<std::tuple<float, float, float>> where;
        for (eng::GameObject* p : Pickups()) {
            const eng::Vector3 at = p->transform().position();
            where.insert({at.x, at.y, at.z});
            EXPECT_EQ(p->name(), "Gem(Clone)");
        }
        EXPECT_EQ(Pickups().size(), static_cast<std::size_t>(c.placed));
        // The set drops equal positions, so two pickups on one spot would make it smaller than the
        // number placed.
        EXPECT_EQ(where.size(), static_cast<std::size_t>(c.placed)) << "no two pickups share a position";
        EXPECT_EQ(log.CountContaining("spawn positions") > 0, c.warned);
    }
}

TEST_F(HardCurrencyTest, APickupGrantsOneAtOnceAndShowsTheCountOverTheLimit) {
    Period(5, 2, 1);
    const int hard = initial.progressData.hardCurrencyAvailable;
    const int accumulated = initial.progressData.hardCurrencyAccumulated;
    Start();
    eng::GameObject& pickup = *Pickups().front();
    const eng::Vector3 at = pickup.transform().position();
    hardCurrency().HardCurrencyCollected(pickup);
    ASSERT_TRUE(hardCurrency().psHcCollectedInst);
    EXPECT_EQ(hardCurrency().psHcCollectedInst->transform().position(), at) << "the burst shows where it was";
    EXPECT_EQ(progress().hardCurrencyAvailable, hard + 1);
    EXPECT_EQ(progress().hardCurrencyAccumulated, accumulated + 1);
    EXPECT_EQ(progress().hardCurrencyCollectedActionPhaseCurrent, 3);
    // Exactly one save, so the gem and the count that goes with it are in the same record.
    ASSERT_EQ(saves.size(), 1u) << "the currency is stored at once";
    EXPECT_EQ(saves[0].progressData.hardCurrencyAvailable, hard + 1);
    EXPECT_EQ(saves[0].progressData.hardCurrencyCollectedActionPhaseCurrent, 3)
        << "the count is stored with the gem, or the next launch places it again";
    EXPECT_EQ(TextOf(hardCurrency().hcScText), "3/5");
    EXPECT_EQ(hardCurrency().hcScImage->sprite, hardCurrency().hcScSprites[1]);
    EXPECT_TRUE(Playing("Hard Currency Collected"));

    // No frame passes between the two calls, so the second one meets a pickup that was just taken
    // and must change nothing.
    hardCurrency().HardCurrencyCollected(pickup);
    EXPECT_EQ(progress().hardCurrencyAvailable, hard + 1) << "a pickup counts once";
    Advance(0.1f);
    EXPECT_EQ(Pickups().size(), 2u) << "the pickup taken is gone";
    EXPECT_EQ(TextOf(hud().deltaCurrencyTotalsText[1]), "+1") << "the HUD counts the gain up";

    // With the 0.1 s above, 1.1 s have passed here, within the 2 s hold; the next step brings it
    // to 4.1 s, past the blink.
    Advance(1.0f);
    EXPECT_FLOAT_EQ(hardCurrency().canvasGroup->alpha(), 1.0f) << "the panel holds for 2 s";
    Advance(3.0f);
    EXPECT_FLOAT_EQ(hardCurrency().canvasGroup->alpha(), 0.0f) << "and ends hidden after its blink";
}

TEST_F(HardCurrencyTest, TheLastPickupRollsTheFarmingBonusWhichTheNextCoinUses) {
    std::set<int> rolled;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        eng::Random::InitState(seed);
        // Four of five taken leaves one pickup, so the front one is the last.
        Period(5, 4, 1);
        Start();
        hardCurrency().HardCurrencyCollected(*Pickups().front());
        const int bonus = progress().softCurrencyFarmingBonus;
        rolled.insert(bonus);
        ASSERT_TRUE(bonus == 2 || bonus == 3) << bonus;
        ASSERT_FALSE(saves.empty());
        EXPECT_EQ(saves.back().progressData.softCurrencyFarmingBonus, bonus) << "the bonus is stored";
        EXPECT_EQ(saves.back().progressData.hardCurrencyCollectedActionPhaseCurrent, 5);
        EXPECT_EQ(TextOf(hardCurrency().hcScText), "x " + std::to_string(bonus));
        EXPECT_EQ(hardCurrency().hcScImage->sprite, hardCurrency().hcScSprites[0]);
        EXPECT_TRUE(farming().softCurrencyFarmingMultiplierBonusImage->activeSelf());

        farming().NewSoftCurrencyCollected(ContactTag::SoftCurrency, {});
        // The total must equal a single coin times the bonus, so it has to start from zero in each
        // round.
        EXPECT_FLOAT_EQ(farming().SoftCurrencyCollected, static_cast<float>(farming().scValue * bonus));
        farming().ResetTimer(true);
    }
    EXPECT_EQ(rolled.size(), 2u) << "both 2 and 3 come up";
}

// The bonus of 4 lies outside the 2 or 3 that a roll gives, so a second roll would show in the
// record and in the text.
TEST_F(HardCurrencyTest, TheLastPickupKeepsABonusAlreadyRolled) {
    Period(5, 4, 4);
    Start();
    hardCurrency().HardCurrencyCollected(*Pickups().front());
    EXPECT_EQ(progress().softCurrencyFarmingBonus, 4);
    EXPECT_EQ(TextOf(hardCurrency().hcScText), "x 4");
    EXPECT_EQ(hardCurrency().hcScImage->sprite, hardCurrency().hcScSprites[0]);
}

TEST_F(HardCurrencyTest, WithoutItsPanelThePickupIsReportedAndStillGranted) {
    Period(5, 0, 1);
    configure = [](ActionHud& h) { h.hardCurrency.canvasGroup.reset(); };
    Start();
    // The capture begins after Start, so the count covers what the collection itself reports.
    eng::LogCapture log;
    const int hard = progress().hardCurrencyAvailable;
    hardCurrency().HardCurrencyCollected(*Pickups().front());
    EXPECT_EQ(log.Count("CanvasGroup no asignado."), 1);
    EXPECT_EQ(progress().hardCurrencyAvailable, hard + 1);
}

}  // namespace
