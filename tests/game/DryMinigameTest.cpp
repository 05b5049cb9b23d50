/*
 * Plays the dry minigame frame by frame in the arena and checks when its platform elements rise,
 * sink and disappear. SetUp leaves a callback that writes a small level 0 layout into the arena,
 * and Start uses it, so a test changes its inputs first, then calls Start and StartAt. Take
 * collects the crystal now on show, which sinks the elements bound to the new count. Standing
 * tells which elements are up and ElementsInPlay which objects still exist; the two differ while
 * an element is on its way down.
 */
#include "MinigameFixture.h"

#include "game/scenes/PlatformTemplates.h"

namespace {

using P = PlatformTemplates;

// Three crystals north of the dry entry point and four elements bound to
// [1, 1, 2, 3] crystals taken, at the scene's depth, rise time and beat.
class DryMinigameTest : public MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        // The callback reads numbers and timeLimit when it runs, not here, so values a test sets
        // before Start still reach the arena.
        configureArena = [this](ArenaMinigames& arena) {
            DryMinigame& d = arena.dry;
            d.collectablePositionsL0 = {{100, 1.3f, 12}, {100, 1.3f, 24}, {100, 1.3f, 36}};
            d.elements.platformElementPosotionsL0 = {{94, 0, 6}, {106, 0, 6}, {94, 0, 18}, {100, 0, 48}};
            d.elements.platformElementTypeL0 = {P::kDryPillar, P::kDryPillar, P::kDryWall, P::kMesa};
            d.elements.platformElementsToSpanwOrDestroyByCollectableNumberL0 = numbers;
            // Zero leaves the time limit the minigame already has.
            if (timeLimit > 0.0f) d.timeLimitByLevel = {timeLimit};
        };
    }
    // One flag per element in layout order. False means either not risen yet or already told to
    // sink: the slot empties as the sinking starts, not when the object is gone.
    std::vector<bool> Standing() {
        std::vector<bool> out;
        for (const auto& e : dry().elements.currentPlatformElements) out.push_back(static_cast<bool>(e));
        return out;
    }
    // Counts objects, including those still sinking, and skips children without a Rigidbody.
    int ElementsInPlay() {
        int n = 0;
        for (eng::Transform* child : dry().collectablesContainer->children())
            n += child->gameObject().GetComponent<eng::Rigidbody>() ? 1 : 0;
        return n;
    }
    // Looks up the current crystal at each call, so calling it again takes the next one.
    void Take() { Reach(dry().collectablePrefabInst); }
    float Beat() { return dry().elements.timeBtwSpawns; }
    float Rise() { return dry().elements.spawnTransitonTime; }

    // Entry i is the number of crystals at which element i sinks.
    std::vector<int> numbers{1, 1, 2, 3};
    float timeLimit = 0.0f;
};

TEST_F(DryMinigameTest, EverythingRisesAtTheStartAndSinksAtItsCount) {
    Start();
    StartAt(dry());
    EXPECT_EQ(Standing(), (std::vector<bool>{true, false, false, false}));
    // The first element rises at once and each further one a beat later; the extra 0.04 s carries
    // the clock just past the beat.
    Advance(Beat() + 0.04f);
    EXPECT_EQ(Standing(), (std::vector<bool>{true, true, false, false}));
    Advance(2 * Beat());
    EXPECT_EQ(Standing(), (std::vector<bool>{true, true, true, true}));
    Advance(Rise() + 0.1f);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(dry().elements.currentPlatformElements[i]->position().y, 0.0f, 1e-4f);
    EXPECT_EQ(dry().collectablePrefabInst->name(), "Dry Collectable(Clone)");

    Take();  // 1: both pillars sink, a beat apart
    EXPECT_EQ(Standing(), (std::vector<bool>{false, true, true, true}));
    Advance(Beat() + 0.04f);
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(dry().collectablePrefabInst->transform().position(), dry().collectablePositionsL0[1]);
    Take();  // 2: the wall; the last crystal has its own look
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(dry().collectablePrefabInst->name(), "Dry Final Collectable(Clone)");
    Take();  // 3: complete, while the mesa starts to sink and goes with the end
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(manager().currentMinigame);
    EXPECT_EQ(progress().minigameLevelsCompleted[MinigameBuilder::kDry], 1);
    // The objects are counted a frame after the end, once their removal has gone through.
    world.Frame(kFrame);
    EXPECT_EQ(ElementsInPlay(), 0);
}

TEST_F(DryMinigameTest, ASunkElementGoesASecondAfterItIsDownAndNumberZeroNeverSinks) {
    // Element 1 has number 0 and element 3 a number above the three crystals, so neither may sink.
    numbers = {1, 0, 2, 9};
    Start();
    StartAt(dry());
    Advance(1.5f);
    // The object is held by its own handle, because the element's slot is already empty once the
    // crystal is taken.
    eng::Handle<eng::GameObject> sunk = &dry().elements.currentPlatformElements[0]->gameObject();
    Take();
    // Sinking takes Rise() and removal follows 1 s later: at Rise() + 0.9 s the object still lies
    // at the bottom, at Rise() + 1.1 s it is gone.
    Advance(Rise() + 0.9f);
    EXPECT_TRUE(sunk);
    EXPECT_NEAR(sunk->transform().position().y, static_cast<float>(dry().elements.initSapwnAltura), 1e-4f);
    Advance(0.2f);
    EXPECT_FALSE(sunk);
    Take();
    Advance(1.0f);
    EXPECT_EQ(Standing(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(DryMinigameTest, ACrystalTakenWhileTheElementsStillRiseKeepsItsElementsDown) {
    Start();
    StartAt(dry());
    Take();  // element 0 is up and sinks; element 1 has not risen yet
    Advance(Rise() + 1.2f);
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, true, true}));
    // Element 0 has sunk and been removed and element 1 never came up, which leaves the two bound
    // to 2 and 3.
    EXPECT_EQ(ElementsInPlay(), 2);
}

TEST_F(DryMinigameTest, ARestartRightAfterTheClockOrTheWaterRaisesEachElementOnce) {
    for (bool water : {false, true}) {
        SCOPED_TRACE(water);
        // The clock case runs out after 0.3 s; the water case gets 30 s so that only the fall can
        // end it.
        timeLimit = water ? 30.0f : 0.3f;
        Start();
        StartAt(dry());
        Advance(Beat() + 0.04f);  // two elements up, the rise still going
        if (water)
            FallIntoWater();
        else
            Advance(0.3f);
        ASSERT_FALSE(manager().currentMinigame);
        // Without a longer limit the second run would end before the 1.5 s it needs to raise
        // everything.
        dry().timeLimitByLevel = {30.0f};
        StartAt(dry());
        Advance(1.5f);
        EXPECT_EQ(Standing(), (std::vector<bool>{true, true, true, true}));
        // More than four would mean that the interrupted rise went on beside the new one.
        EXPECT_EQ(ElementsInPlay(), 4);
        manager().EndMinigame(false);
    }
}

TEST_F(DryMinigameTest, LevelsChooseTheirLayoutAndSevenOnReplayLevelZero) {
    struct Case {
        int level;
        int collectables;
    };
    // Replaces the small layout from SetUp, so the levels keep their own, and makes entry free.
    configureArena = [](ArenaMinigames& arena) { arena.manager.miniGameEntryCost = {0}; };
    for (Case c : {Case{0, 4}, Case{6, 9}, Case{7, 4}, Case{12, 4}}) {
        SCOPED_TRACE(c.level);
        // The completed count picks the level and has to be in the record before Start.
        initial.progressData.minigameLevelsCompleted[MinigameBuilder::kDry] = c.level;
        Start();
        StartAt(dry());
        EXPECT_EQ(dry().collectableTotals, c.collectables);
        EXPECT_EQ(dry().elements.currentPlatformElements.size(),
                  dry().elements.ElementsOfLayout(c.level).positions.size());
        manager().EndMinigame(false);
        world.Frame(kFrame);
    }
}

}  // namespace
