/*
 * Plays ring courses through the minigame fixture and checks the rings, dissolves, sounds,
 * progress and what is left at the end. A test sets the course in configureArena or the level in
 * `initial` before Start(), then StartAt() begins the race; Reach() passes a ring and the next
 * frame shows the result. The tests loop over cases and call Start() anew for each, so that a case
 * begins with its own arena and progress.
 */
#include "MinigameFixture.h"

#include "engine/render/ParticleSystem.h"

namespace {

const std::string kRing = "Race Ring(Clone)";
const std::string kFinalRing = "Race Final Ring(Clone)";
const std::string kDissolve = "Race Ring Dissolve(Clone)";
const std::string kFinalDissolve = "Race Final Ring Dissolve(Clone)";

class RaceMinigameTest : public MinigameFixture {
protected:
    eng::Transform& course() { return *race().collectablesContainer; }
    // The rings under the course whose triggers still wait for the car.
    int StandingRings() {
        // Dissolves hang under the course as well, so children are counted by an enabled collider
        // and not by number.
        int n = 0;
        for (eng::Transform* child : course().children())
            if (auto* trigger = child->gameObject().GetComponent<eng::Collider>()) n += trigger->enabled() ? 1 : 0;
        return n;
    }
    // Looks at the roots alone, so a match also proves that the object has no parent.
    eng::GameObject* RootNamed(const std::string& name) {
        for (eng::GameObject* o : world.roots())
            if (o->name() == name) return o;
        return nullptr;
    }
};

TEST_F(RaceMinigameTest, OneRingStandsAtATimeAndTheLastBurstsIntoTheFinalDissolve) {
    // Three rings end on a final ring; a single ring is first and last at once, stays ordinary and
    // still ends in the final dissolve.
    for (std::size_t rings : {std::size_t{3}, std::size_t{1}}) {
        SCOPED_TRACE(rings);
        std::vector<eng::Vector3> positions;
        for (std::size_t i = 0; i < rings; ++i) positions.push_back({300, 3, 20.0f * static_cast<float>(i + 1)});
        configureArena = [positions](ArenaMinigames& arena) { arena.race.checkpointPositionsL0 = positions; };
        Start();
        StartAt(race());
        ASSERT_EQ(race().collectableTotals, static_cast<int>(rings));
        for (std::size_t i = 0; i < rings; ++i) {
            SCOPED_TRACE(i);
            // The first ring is always ordinary; the last of several is final.
            const bool last = i + 1 == rings;
            eng::GameObject* ring = race().collectablePrefabInst.get();
            ASSERT_NE(ring, nullptr);
            EXPECT_EQ(ring->name(), last && i > 0 ? kFinalRing : kRing);
            EXPECT_EQ(ring->transform().position(), positions[i]);
            EXPECT_EQ(StandingRings(), 1);
            // After the last of three rings ScFarmingInit must not be playing, though the ring
            // before set it off, so the sounds are silenced before each ring.
            Hush();
            Reach(race().collectablePrefabInst);
            world.Frame(kFrame);
            EXPECT_EQ(race().collectablePrefabPreviousInst.get(), ring);
            if (!last) {
                eng::GameObject* dissolve = race().collectablePrefabDissolveInst.get();
                ASSERT_NE(dissolve, nullptr);
                EXPECT_EQ(dissolve->name(), kDissolve);
                EXPECT_EQ(dissolve->transform().parent(), &course());
                EXPECT_EQ(dissolve->transform().position(), positions[i]);
                EXPECT_TRUE(Playing("ScFarmingInit"));
                EXPECT_TRUE(manager().currentMinigame);
            }
        }
        EXPECT_FALSE(manager().currentMinigame);
        EXPECT_EQ(progress().minigameLevelsCompleted[MinigameBuilder::kRace], 1);
        EXPECT_TRUE(Playing("ScFarmingAd"));
        EXPECT_FALSE(Playing("ScFarmingInit"));
        // The final dissolve stands free of the course, which the end emptied
        // of all but the last ring's burst.
        eng::GameObject* finale = RootNamed(kFinalDissolve);
        ASSERT_NE(finale, nullptr);
        EXPECT_EQ(finale->transform().position(), positions.back());
        EXPECT_EQ(course().childCount(), 0u);
        // The last ring plays out its burst: the fire blown on through it,
        // nothing new emitted, gone 2 s later with the dissolve.
        eng::Handle<eng::GameObject> burst = race().collectablePrefabPreviousInst;
        ASSERT_TRUE(burst);
        auto* fire = burst->transform().Find("Fire Circle")->gameObject().GetComponent<eng::ParticleSystem>();
        EXPECT_TRUE(fire->velocityOverLifetime.enabled);
        EXPECT_FLOAT_EQ(fire->velocityOverLifetime.z, 100.0f);
        EXPECT_FALSE(fire->isEmitting());
        EXPECT_TRUE(fire->isPlaying());
        // A handle turns false once its object is destroyed, where the raw pointer would dangle.
        eng::Handle<eng::GameObject> finaleHandle = finale;
        // The two waits straddle the 2 s of the burst: still there after 1.9 s, gone by 2.1 s.
        Advance(1.9f);
        EXPECT_TRUE(burst);
        Advance(0.2f);
        EXPECT_FALSE(burst);
        EXPECT_FALSE(finaleHandle);
    }
}

TEST_F(RaceMinigameTest, LevelsChooseTheirCourseAndSevenOnReplayLevelZero) {
    configureArena = [](ArenaMinigames& arena) {
        arena.race.checkpointPositionsL0 = {{300, 3, 10}, {300, 3, 20}};
        arena.race.checkpointPositionsL4 = {{310, 3, 10}, {310, 3, 20}, {310, 3, 30}, {310, 3, 40}};
        arena.manager.miniGameEntryCost = {0};
    };
    struct Case {
        int level;
        int rings;
        float firstX;
    };
    // The courses differ in ring count and in x, so both checks tell them apart: level 4 gives 4
    // rings at 310, while 0, 7 and 12 give the 2 rings at 300.
    for (Case c : {Case{0, 2, 300}, Case{4, 4, 310}, Case{7, 2, 300}, Case{12, 2, 300}}) {
        SCOPED_TRACE(c.level);
        initial.progressData.minigameLevelsCompleted[MinigameBuilder::kRace] = c.level;
        Start();
        StartAt(race());
        EXPECT_EQ(race().collectableTotals, c.rings);
        EXPECT_FLOAT_EQ(race().collectablePrefabInst->transform().position().x, c.firstX);
        manager().EndMinigame(false);
        world.Frame(kFrame);
    }
}

TEST_F(RaceMinigameTest, TheClockOrTheWaterEndsItUnpaidAndAnImmediateRestartBeginsAfresh) {
    for (bool water : {false, true}) {
        SCOPED_TRACE(water);
        Start();
        StartAt(race());
        // One ring is passed first, so that the restart has a count to put back to 0. The course
        // needs a second ring, or this one would win the race.
        Reach(race().collectablePrefabInst);
        world.Frame(kFrame);
        log.Clear();
        // The dry case waits out the whole limit although a frame of the race has already passed,
        // so the clock is sure to run out.
        if (water)
            FallIntoWater();
        else
            Advance(race().timeLimitByLevel[0]);
        world.Frame(kFrame);
        EXPECT_FALSE(manager().currentMinigame);
        EXPECT_TRUE(log.Has("Minigame ended without reward."));
        EXPECT_EQ(progress().minigameLevelsCompleted[MinigameBuilder::kRace], 0);
        EXPECT_EQ(StandingRings(), 0);

        // Started again in the same arena, with no Start() between, so leftovers of the ended race
        // would show here.
        StartAt(race());
        EXPECT_EQ(race().currentCollectablesCollected, 0);
        EXPECT_EQ(StandingRings(), 1);
        EXPECT_EQ(race().collectablePrefabInst->transform().position(), race().checkpointPositionsL0[0]);
        manager().EndMinigame(false);
    }
}

}  // namespace
