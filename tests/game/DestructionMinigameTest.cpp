/*
 * Plays the destruction minigame through the arena's manager: a minigame is started at its entry
 * point, boxes are touched directly or hit by a moving car, and the counts, rewards in level and
 * leftover objects are checked. White boxes break at any touch, blue and green ones need their own
 * skill, and red ones count for nothing but slow time and throw the car. Changes to the arena or
 * to the initial record are made before Start, which builds the scene from them. Time scale is
 * global, so several tests make sure it returns to normal.
 */
#include "MinigameFixture.h"

#include "engine/core/Time.h"
#include "game/vehicle/VehicleRocket.h"

namespace {

class DestructionMinigameTest : public MinigameFixture {
protected:
    // The frame lets the boxes spawn. The log is cleared afterwards, so tests that use this helper
    // see only their own messages.
    void StartDestruction() {
        Start();
        manager().StartMinigame(entry());
        world.Frame(kFrame);
        log.Clear();
    }
    // Frames of real time at the world's time scale.
    void AdvanceReal(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient that falls just below a
        // whole number does not lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Frame(kFrame);
    }
};

TEST_F(DestructionMinigameTest, TheFirstLayoutCountsItsBoxesAndEndsWhenAllButTheRedAreBroken) {
    Start();
    manager().StartMinigame(entry());
    world.Frame(kFrame);
    // Five boxes spawn, but the red one is not needed for the win, so the goal is 4.
    EXPECT_EQ(destruction().collectableTotals, 4);
    EXPECT_TRUE(log.Has("Boxes by type: white 2, blue 1, green 1, red 1"));
    const std::vector<eng::GameObject*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[2]->tag(), "BlueBox");
    EXPECT_EQ(boxes[2]->transform().position(), (eng::Vector3{10, 1, 10}));

    Touch("WhiteBox");
    Touch("WhiteBox");
    // The second argument is the skill a blue box needs and the third the one a green box needs.
    // Two whites and this one make the 3 of "3/4".
    Touch("BlueBox", true);
    Advance(0.2f);  // the next countdown tick shows the count
    EXPECT_EQ(TextOf(hud().minigameCurrentCollectablesText), "3/4");
    EXPECT_TRUE(Playing("BoxBreaking"));
    Touch("GreenBox", false, true);
    world.Frame(kFrame);
    EXPECT_FALSE(manager().currentMinigame);
    EXPECT_EQ(Level(), 1);
    // Ordered white, blue, green, red. The red entry stays 0 because that box was removed, not
    // broken.
    EXPECT_EQ(destruction().boxCurrentCollectedByType, (std::array<float, 4>{2, 1, 1, 0}));
    EXPECT_TRUE(Boxes().empty());  // the red one goes with the end
}

TEST_F(DestructionMinigameTest, SkillBoxesStandUntilTouchedWithTheirSkill) {
    StartDestruction();
    Touch("BlueBox", false, true);
    Touch("GreenBox", true, false);
    world.Frame(kFrame);
    EXPECT_EQ(Boxes("BlueBox").size(), 1u);
    EXPECT_EQ(Boxes("GreenBox").size(), 1u);
    // The collider has to stay enabled after a touch without the skill, or the box could never be
    // broken later.
    EXPECT_TRUE(Boxes("BlueBox")[0]->GetComponent<eng::Collider>()->enabled());
    EXPECT_EQ(destruction().currentCollectablesCollected, 0);
    EXPECT_TRUE(manager().currentMinigame);

    Touch("BlueBox", true);
    world.Frame(kFrame);
    EXPECT_TRUE(Boxes("BlueBox").empty());
    EXPECT_EQ(destruction().currentCollectablesCollected, 1);
    // Its shards stand where it stood, under the minigame, for 3 s.
    EXPECT_EQ(ChildrenNamed(*entryPoint, "Box Shards(Clone)"), 1);
    Advance(3.1f);
    EXPECT_EQ(ChildrenNamed(*entryPoint, "Box Shards(Clone)"), 0);
}

TEST_F(DestructionMinigameTest, ARedBoxSlowsTimeThenThrowsTheCarAwayFromWhereItStood) {
    StartDestruction();
    // With the car offset along z alone, the throw must have no x part, which the last velocity
    // check relies on.
    car->transform().SetPosition({20, 1, 14});  // 4 m beyond the red box along z
    Touch("RedBox");
    world.Frame(kFrame);
    EXPECT_TRUE(Boxes("RedBox").empty());
    EXPECT_TRUE(Playing("Explotion"));
    EXPECT_EQ(destruction().currentCollectablesCollected, 0);
    // Slow motion does not begin with the touch itself; it is in force by 0.3 s.
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);

    AdvanceReal(0.3f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    // The physics step shrinks with the time scale, 0.2 * 0.02 = 0.004, so there are as many steps
    // per real second as before.
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.2f * 0.02f);
    AdvanceReal(0.88f);  // 1.2 s after the touch
    auto* body = car->GetComponent<eng::Rigidbody>();
    // At about 1.2 s the car has not been pushed yet. The impulse must arrive within the next 0.2
    // s.
    EXPECT_LT(body->velocity().magnitude(), 1e-3f);
    AdvanceReal(0.2f);
    // The scene's impulse on 1000 kg, straight away from the box.
    EXPECT_NEAR(body->velocity().z, destruction().forceMagnitude / 1000.0f, 1e-2f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);

    AdvanceReal(0.8f);  // 2.2 s after the touch
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    AdvanceReal(0.2f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_TRUE(manager().currentMinigame);
}

TEST_F(DestructionMinigameTest, TwoRedBoxesOverlapTheirSlowMotionsAndTheFirstToFinishRestoresTime) {
    // Puts red boxes at positions 1 and 2, so that a second one can be touched while the first is
    // still slowing time.
    configureArena = [](ArenaMinigames& arena) { arena.destruction.boxSpawnTypeL0 = {0, 3, 3, 0, 0}; };
    StartDestruction();
    Touch("RedBox");
    AdvanceReal(1.0f);
    Touch("RedBox");
    // 2.4 s after the first touch and 1.4 s after the second. The first sequence restores normal
    // time without waiting for the other.
    AdvanceReal(1.4f);  // the first ended 2.3 s after its touch, the second still runs
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    AdvanceReal(1.0f);  // the second ends too, at the same values
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(DestructionMinigameTest, LeavingTheSceneDuringARedBoxSlowMotionRestoresNormalTime) {
    StartDestruction();
    Touch("RedBox");
    AdvanceReal(0.6f);
    ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
    // The scene goes while the slow motion is running, so its normal ending never comes. The scale
    // must be reset as the minigame is torn down, or the next scene would start at 0.2.
    world.scenes().LoadSceneNow(SceneIndex::kStartup);
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(DestructionMinigameTest, LevelsChooseTheirLayoutAndSevenOnReplayLevelZero) {
    struct Case {
        int level;
        std::size_t boxes;
    };
    configureArena = [](ArenaMinigames& arena) {
        // Level 3 gets two boxes instead of five, so the number of boxes tells which layout was
        // used.
        arena.destruction.boxSpawnPositionsL3 = {{0, 1, 8}, {0, 1, 12}};
        arena.destruction.boxSpawnTypeL3 = {1, 1};
        arena.manager.miniGameEntryCost = {0};
    };
    // Levels 0 and 3 use their own layouts; 7 and 12 have none and fall back to layout 0 with its
    // five boxes.
    for (Case c : {Case{0, 5}, Case{3, 2}, Case{7, 5}, Case{12, 5}}) {
        SCOPED_TRACE(c.level);
        initial.progressData.minigameLevelsCompleted[0] = c.level;
        Start();
        manager().StartMinigame(entry());
        world.Frame(kFrame);
        EXPECT_EQ(Boxes().size(), c.boxes);
        EXPECT_EQ(destruction().collectablesPositionsCurrent.size(), c.boxes);
        manager().EndMinigame(false);
        world.Frame(kFrame);
    }
}

TEST_F(DestructionMinigameTest, ALayoutWithMissingOrUnknownColoursSpawnsOnlyWhatItCan) {
    // Three types for five positions: 0 and 2 give boxes, 7 is unknown, and the last two positions
    // have no type. The goal must count the two boxes that exist, or the level could not be won.
    configureArena = [](ArenaMinigames& arena) { arena.destruction.boxSpawnTypeL0 = {0, 7, 2}; };
    Start();
    manager().StartMinigame(entry());
    world.Frame(kFrame);
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(destruction().collectableTotals, 2);
    // Position 1 has an unknown colour, positions 3 and 4 none at all.
    EXPECT_EQ(log.CountContaining("DestructionMinigame: no box for position"), 3);
}

TEST_F(DestructionMinigameTest, TheCarDrivingThroughTheRowBreaksWhatItsSkillsAllow) {
    // The car's collider on a child of its body, or on the body itself with
    // the car placed under a parent; the rocket is switched off so that
    // only the flags set here count.
    for (bool onChild : {true, false}) {
        SCOPED_TRACE(onChild);
        StartDestruction();
        if (onChild) {
            // Removed at once, so that the child's collider is the only one left to touch the
            // boxes.
            world.DestroyImmediate(*car->GetComponent<eng::SphereCollider>());
            eng::GameObject& shell = world.CreateGameObject("Shell");
            shell.transform().SetParent(&car->transform(), false);
            shell.AddComponent<eng::SphereCollider>(0.8f);
        } else {
            car->transform().SetParent(&world.CreateGameObject("Cars").transform());
        }
        auto& rocket = car->AddComponent<VehicleRocket>();
        rocket.SetEnabled(false);
        rocket.isFlipingLeft = true;
        car->transform().SetPosition({-10, 1, 10});
        // At 15 m/s the car covers the 30 m from x = -10 to the red box at x = 20 in 2 s, inside
        // the 2.5 s that follow.
        car->GetComponent<eng::Rigidbody>()->SetVelocity({15, 0, 0});
        Advance(2.5f);
        EXPECT_TRUE(Boxes("WhiteBox").empty());
        EXPECT_TRUE(Boxes("BlueBox").empty());
        EXPECT_EQ(Boxes("GreenBox").size(), 1u);  // no smash
        EXPECT_TRUE(Boxes("RedBox").empty());
        // Two whites and the blue one. With the green box standing the goal of 4 is not reached,
        // so the minigame goes on.
        EXPECT_EQ(destruction().currentCollectablesCollected, 3);
        EXPECT_TRUE(manager().currentMinigame);
        manager().EndMinigame(false);
        AdvanceReal(2.5f);  // the red box's slow motion is over
    }
}

TEST_F(DestructionMinigameTest, ATouchAfterTheEndCountsForNothing) {
    StartDestruction();
    eng::GameObject* white = Boxes("WhiteBox")[0];
    manager().EndMinigame(false);
    // No frame has run since the end, so the box can still be touched. That late touch must not
    // raise the level or bring the minigame back.
    white->GetComponent<MinigameCollectable>()->Collect(false, false, *car);
    world.Frame(kFrame);
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(manager().currentMinigame);
}

TEST_F(DestructionMinigameTest, ExplodePushesBodiesAroundAndRemovesAllButThePlayer) {
    StartDestruction();
    // The car stands at z = 12, beyond the row at z = 10, so a push away from the box has a
    // positive z.
    car->transform().SetPosition({0, 1, 12});
    eng::GameObject& crate = world.CreateGameObject("Crate");
    crate.AddComponent<eng::Rigidbody>().SetUseGravity(false);
    crate.AddComponent<eng::SphereCollider>(0.5f);
    crate.transform().SetPosition({3, 1, 10});
    // A handle turns false once its object is destroyed, which a plain pointer could not show.
    eng::Handle<eng::GameObject> crateHandle = &crate;
    world.Frame(kFrame);
    eng::GameObject* white = Boxes("WhiteBox")[0];
    destruction().Explode(*white);
    world.Frame(kFrame);
    EXPECT_TRUE(car);
    EXPECT_FALSE(crateHandle);
    EXPECT_GT(car->GetComponent<eng::Rigidbody>()->velocity().z, 0.0f);
    EXPECT_EQ(Boxes("WhiteBox").size(), 0u);  // both whites were within 5 m
}

}  // namespace
