/*
 * Plays a course of rings and checks which obstacle elements stand, rise and sink as rings are
 * passed. The fixture lays out a small course when the arena is configured, a test starts it, and
 * then PassRing and Advance move it on. Standing() reads the minigame's slots while
 * ElementsInCourse() counts bodies in the scene, so the two differ while an element sinks. An
 * element's number is the ring count at which it rises, and it sinks two rings later.
 */
#include "MinigameFixture.h"

#include "engine/math/Quaternion.h"
#include "game/scenes/PlatformTemplates.h"

namespace {

using P = PlatformTemplates;

// A course of five rings north of the obstacles entry point, with four
// elements east of it bound to [0, 1, 1, 3] rings passed, at the scene's
// depth, rise time and beat.
class ObstaclesFifoMinigameTest : public MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        // Runs when the arena is configured, not here, so it reads `numbers` as the test has left
        // it by then.
        configureArena = [this](ArenaMinigames& arena) {
            ObstaclesFifoMinigame& o = arena.obstacles;
            o.collectablePositionsL0.clear();
            // Rings stand at z = 15, 30, 45, 60 and 75.
            for (int i = 1; i <= 5; ++i) o.collectablePositionsL0.push_back({200, 3, 15.0f * static_cast<float>(i)});
            o.elements.platformElementPosotionsL0 = {{206, 0, 10}, {206, 0, 20}, {194, 0, 20}, {206, 0, 40}};
            o.platformElementRotationL0 = {{0, 90, 0}, {0, 0, 0}, {0, 0, 0}, {0, 45, 0}};
            o.elements.platformElementTypeL0 = {P::kBarrier, P::kObstaclePillar, P::kObstaclePillar, P::kObstacleBlock};
            o.elements.platformElementsToSpanwOrDestroyByCollectableNumberL0 = numbers;
        };
    }
    // Callers dereference the result, so ask only for a slot that Standing() reports as true.
    eng::Transform* Element(std::size_t i) { return obstacles().elements.currentPlatformElements.at(i).get(); }
    // A slot empties as soon as its element starts to sink, while the object lives on until it is
    // down.
    std::vector<bool> Standing() {
        std::vector<bool> out;
        for (const auto& e : obstacles().elements.currentPlatformElements) out.push_back(static_cast<bool>(e));
        return out;
    }
    // Every element under the course, standing or sinking: the only things
    // there with a body.
    int ElementsInCourse() {
        int n = 0;
        for (eng::Transform* child : obstacles().collectablesContainer->children())
            n += child->gameObject().GetComponent<eng::Rigidbody>() ? 1 : 0;
        return n;
    }
    // The ring is looked up anew at each call, so two calls in a row pass two rings.
    void PassRing() { Reach(obstacles().collectablePrefabInst); }
    float Beat() { return obstacles().elements.timeBtwSpawns; }
    float Rise() { return obstacles().elements.spawnTransitonTime; }

    // A test that wants other numbers sets them before Start().
    std::vector<int> numbers{0, 1, 1, 3};
};

TEST_F(ObstaclesFifoMinigameTest, ElementsComeAndGoFirstInFirstOutAsRingsArePassed) {
    Start();
    StartAt(obstacles());
    EXPECT_EQ(Standing(), (std::vector<bool>{true, false, false, false}));
    Advance(Rise() + 0.1f);
    EXPECT_NEAR(Element(0)->position().y, 0.0f, 1e-4f);

    PassRing();  // 1: elements 1 and 2 rise, a beat apart
    EXPECT_EQ(Standing(), (std::vector<bool>{true, true, false, false}));
    Advance(Beat() + 0.04f);
    EXPECT_EQ(Standing(), (std::vector<bool>{true, true, true, false}));
    Advance(1.0f);

    // Taken before the ring is passed, because the slot is emptied at once; the handle turns false
    // when the object is destroyed.
    eng::Handle<eng::GameObject> first = &Element(0)->gameObject();
    PassRing();  // 2: element 0 sinks and goes once it is down
    EXPECT_EQ(Standing(), (std::vector<bool>{false, true, true, false}));
    // The two waits bracket the end of the sink: still there at Rise() - 0.1, gone by Rise() +
    // 0.04.
    Advance(Rise() - 0.1f);
    EXPECT_TRUE(first);
    Advance(0.14f);
    EXPECT_FALSE(first);

    PassRing();  // 3: elements 1 and 2 sink a beat apart, then element 3 rises
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, true, false}));
    Advance(Beat() + 0.04f);
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, false, false}));
    // Changes queue one per beat: element 1 sinks at once, 2 after one beat, 3 rises after two.
    Advance(Beat());
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, false, true}));
    Advance(1.0f);

    PassRing();  // 4: nothing comes or goes
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, false, true}));
    Advance(1.0f);
    PassRing();  // 5: the last ring; element 3 starts to sink and goes with the end
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(manager().currentMinigame);
    EXPECT_EQ(progress().minigameLevelsCompleted[MinigameBuilder::kObstacles], 1);
    world.Frame(kFrame);
    EXPECT_EQ(ElementsInCourse(), 0);
    EXPECT_NE(obstacles().collectablesContainer->gameObject().name(), "");  // the container itself stays
}

TEST_F(ObstaclesFifoMinigameTest, AnElementRisesPastItsHeightAndSinksWithALiftFirst) {
    Start();
    StartAt(obstacles());
    eng::Transform& barrier = *Element(0);
    EXPECT_EQ(barrier.rotation(), eng::Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(barrier.position().x, 206.0f, 1e-4f);
    EXPECT_NEAR(barrier.position().z, 10.0f, 1e-4f);
    float highest = -100.0f;
    // The overshoot lasts only a few frames, so the height is sampled on each one.
    for (int frame = 0; frame < 50; ++frame) {
        world.Frame(kFrame);
        highest = std::max(highest, barrier.position().y);
    }
    EXPECT_GT(highest, 0.1f) << "it overshoots its resting height";
    EXPECT_NEAR(barrier.position().y, 0.0f, 1e-4f) << "and settles there";

    // Element 0 has number 0, so the second ring sinks it; the wait lets elements 1 and 2 rise
    // first, leaving nothing queued ahead of it.
    PassRing();
    Advance(1.0f);
    PassRing();
    // The plain reference dangles once the element is destroyed, so the loop asks the handle
    // before each read.
    eng::Handle<eng::Transform> sinking = &barrier;
    float lifted = -100.0f, lowest = 100.0f;
    for (int frame = 0; frame < 45; ++frame) {
        world.Frame(kFrame);
        if (!sinking) break;
        lifted = std::max(lifted, sinking->position().y);
        lowest = std::min(lowest, sinking->position().y);
    }
    EXPECT_GT(lifted, 0.1f) << "it draws back up before going down";
    // Gone as its sink ends, its 2.5 m top well under the floor.
    EXPECT_FALSE(sinking);
    // The resting height is 0, so the last height seen must be below -4.5.
    EXPECT_LT(lowest + 2.5f, -2.0f);
}

TEST_F(ObstaclesFifoMinigameTest, TwoRingsPassedWithinABeatRaiseAndSinkEachElementOnce) {
    Start();
    StartAt(obstacles());
    Advance(1.0f);
    PassRing();
    PassRing();
    Advance(2.0f);
    EXPECT_EQ(Standing(), (std::vector<bool>{false, true, true, false}));
    // Two bodies for two filled slots: an element raised twice, or one still sinking, would make
    // it more.
    EXPECT_EQ(ElementsInCourse(), 2);
}

TEST_F(ObstaclesFifoMinigameTest, ARestartRightAfterTheClockOrTheWaterRaisesEachElementOnce) {
    // Three elements are due at the start, so the run is still between beats when the round ends.
    numbers = {0, 0, 0, 1};
    for (bool water : {false, true}) {
        SCOPED_TRACE(water);
        Start();
        StartAt(obstacles());  // element 0 is up, the run waits a beat for the next
        if (water)
            FallIntoWater();
        else
            manager().timer = 0.15f;  // the next tick runs out
        Advance(water ? kFrame : 0.2f);
        ASSERT_FALSE(manager().currentMinigame);
        StartAt(obstacles());
        Advance(1.5f);
        EXPECT_EQ(Standing(), (std::vector<bool>{true, true, true, false}));
        // A wait left over from the ended round would raise an element again and push the count
        // past three.
        EXPECT_EQ(ElementsInCourse(), 3);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(Element(i)->position().y, 0.0f, 1e-4f) << i;
        manager().EndMinigame(false);
    }
}

TEST_F(ObstaclesFifoMinigameTest, LevelsChooseTheirLayoutAndSevenOnReplayLevelZero) {
    struct Case {
        int level;
        std::size_t rings;
    };
    // Takes the place of the fixture's small course, so the levels' own layouts are used.
    configureArena = [](ArenaMinigames& arena) { arena.manager.miniGameEntryCost = {0}; };
    for (Case c : {Case{0, 5}, Case{6, 9}, Case{7, 5}, Case{12, 5}}) {
        SCOPED_TRACE(c.level);
        // Set before Start(), which builds the scene from this record.
        initial.progressData.minigameLevelsCompleted[MinigameBuilder::kObstacles] = c.level;
        Start();
        StartAt(obstacles());
        EXPECT_EQ(obstacles().collectablesPositionsCurrent.size(), c.rings);
        EXPECT_EQ(obstacles().elements.platformElementPosotionsCurrent,
                  obstacles().elements.ElementsOfLayout(c.level).positions);
        manager().EndMinigame(false);
        world.Frame(kFrame);
    }
}

}  // namespace
