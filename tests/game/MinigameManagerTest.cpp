/*
 * Drives the minigame manager through a single entry point and checks what a player would see or
 * lose: balance, saves, boxes, timer, sounds, effects and zones. A test sets its `initial`
 * progress before Start(), calls the manager directly, and lets frames or simulated seconds pass
 * before it looks. A run ends through EndMinigame, with true for a win, or by its clock running
 * out. Expected sums come from the fixture's two-level tables, so a change there shifts the
 * numbers here.
 */
#include "MinigameFixture.h"

#include "engine/render/ParticleSystem.h"

namespace {

// Compared in full with the names of the entry point's children, so an effect spawned under
// another number or suffix is not counted.
const std::string kIdle = "Entry Point Idle 0(Clone)";
const std::string kExplosion = "Entry Point Explosion 0(Clone)";

class MinigameManagerTest : public MinigameFixture {};

// Pins the fee check at its edge. With the level 0 fee of 500, a balance of 500 starts and drops
// to 0, while 499 is refused and stays untouched.
TEST_F(MinigameManagerTest, AFeeEqualToTheBalanceIsEnoughAndOneCoinLessShowsTheNotice) {
    struct Case {
        int balance;
        bool starts;
    };
    for (Case c : {Case{500, true}, Case{499, false}}) {
        SCOPED_TRACE(c.balance);
        initial.progressData.softCurrencyAvailable = c.balance;
        Start();
        // Drops whatever Start() logged, so the checks below see only messages from this attempt.
        log.Clear();
        manager().StartMinigame(entry());
        world.Frame(kFrame);
        EXPECT_EQ(static_cast<bool>(manager().currentMinigame), c.starts);
        EXPECT_EQ(progress().softCurrencyAvailable, c.starts ? 0 : 499);
        EXPECT_EQ(log.Has("Not enough currency to start the minigame"), !c.starts);
        EXPECT_EQ(log.Has("StartMinigame"), c.starts);
        if (!c.starts) {
            // The notice shows the whole fee, not the single coin that is missing.
            EXPECT_EQ(TextOf(hud().notEnoughSoftCurrencyText), "500");
            EXPECT_TRUE(saves.empty());
            EXPECT_TRUE(Boxes().empty());
        }
        // Ends the run of the first case before the loop calls Start() again; in the refused case
        // nothing is running.
        manager().EndMinigame(false);
    }
}

TEST_F(MinigameManagerTest, StartChargesShowsThePanelSpawnsTheLayoutAndHidesCoinsAndZones) {
    Start();
    TakeCoin(0);
    TakeCoin(1);
    ASSERT_TRUE(farming().seriesRunning());
    // Read before the minigame starts, because the start ends the series and moves its takings
    // into the balance.
    const int farmed = static_cast<int>(farming().SoftCurrencyCollected);
    ASSERT_GT(farmed, 0);
    manager().StartMinigame(entry());
    world.Frame(kFrame);

    EXPECT_FALSE(farming().seriesRunning());  // banked at once
    EXPECT_EQ(progress().softCurrencyAvailable, 1000 - 500 + farmed);
    EXPECT_FALSE(coins()->activeInHierarchy());
    EXPECT_EQ(Boxes().size(), 5u);
    // Five boxes stand but the goal is four, so one box of the layout does not count towards it.
    EXPECT_EQ(TextOf(hud().minigameCurrentCollectablesText), "0/4");
    EXPECT_TRUE(Playing("Minigame Clock"));
    EXPECT_TRUE(Playing("Entry Point Explotion"));
    EXPECT_EQ(ChildrenNamed(*entryPoint, kExplosion), 1);
    for (const auto& z : manager().entryPointsZones) EXPECT_FALSE(z->GetComponent<eng::Collider>()->enabled());
}

TEST_F(MinigameManagerTest, TheCountdownTicksRaisesTheClockPitchAndTimesOutWithoutReward) {
    Start();
    manager().StartMinigame(entry());
    world.Frame(kFrame);
    // The first tick has already taken 0.2 s off the 30 s countdown by the end of the starting
    // frame.
    EXPECT_FLOAT_EQ(manager().timer, 29.8f);
    EXPECT_EQ(TextOf(hud().minigameTimeLeftText), "29.8");
    EXPECT_FLOAT_EQ(PitchOf("Minigame Clock"), 1.0f);

    Advance(10.0f);  // the pitch stays at 1 until 20 s remain
    EXPECT_NEAR(PitchOf("Minigame Clock"), 1.0f, 1e-4f);
    // 29.6 s have now been advanced, so the run is in its last moments and the pitch has climbed
    // from 1 to about 3. The 0.4 s further down carries it past the end.
    Advance(19.6f);
    ASSERT_TRUE(manager().currentMinigame);
    EXPECT_NEAR(PitchOf("Minigame Clock"), 3.0f, 0.05f);

    const int balance = progress().softCurrencyAvailable;
    Advance(0.4f);
    EXPECT_FALSE(manager().currentMinigame);
    EXPECT_TRUE(Playing("Serie No Completed"));
    EXPECT_FALSE(Playing("Minigame Clock"));
    EXPECT_EQ(progress().softCurrencyAvailable, balance);
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(manager().timer, 0.0f);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ActiveCoins(), coinCount);
    for (const auto& z : manager().entryPointsZones) EXPECT_TRUE(z->GetComponent<eng::Collider>()->enabled());
}

TEST_F(MinigameManagerTest, CompletingALevelPaysItsRewardAndTheNextStartUsesTheNextLevel) {
    Start();
    manager().StartMinigame(entry());
    world.Frame(kFrame);
    // Forgets earlier saves, so the count below covers only what the win writes.
    saves.clear();
    manager().EndMinigame(true);
    world.Frame(kFrame);

    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(progress().softCurrencyAvailable, 1000 - 500 + 300);
    EXPECT_EQ(progress().powerUpsAvailable, 2);
    // The accumulated total grows by the reward alone; paying the fee does not lower it.
    EXPECT_EQ(progress().softCurrencyAccumulated, initial.progressData.softCurrencyAccumulated + 300);
    // The reward and the level it was won at, in one save: never the one
    // without the other.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].progressData.minigameLevelsCompleted[0], 1);
    EXPECT_EQ(saves[0].progressData.powerUpsAvailable, 2);

    manager().StartMinigame(entry());
    world.Frame(kFrame);
    // The 800 left after the first win is exactly the level 1 fee, so the balance ends at 0. The
    // timer likewise starts from level 1's 25 s.
    EXPECT_EQ(progress().softCurrencyAvailable, 800 - 800);
    EXPECT_FLOAT_EQ(manager().timer, 24.8f);
    EXPECT_EQ(destruction().timesCompleted, 1);
}

// Level 5 lies beyond the two-entry tables, so fee 800, countdown 25 and reward 500 come from the
// last entry. The stored level itself is not capped and goes on to 6.
TEST_F(MinigameManagerTest, LevelsPastTheTablesReplayTheLastEntry) {
    initial.progressData.minigameLevelsCompleted[0] = 5;
    initial.progressData.softCurrencyAvailable = 2000;
    Start();
    manager().StartMinigame(entry());
    world.Frame(kFrame);
    EXPECT_EQ(progress().softCurrencyAvailable, 2000 - 800);
    EXPECT_FLOAT_EQ(manager().timer, 24.8f);
    manager().EndMinigame(true);
    EXPECT_EQ(progress().softCurrencyAvailable, 2000 - 800 + 500);
    EXPECT_EQ(Level(), 6);
}

// The level cap governs only the effects. The default balance of 1000 covers the last fee of 800,
// so the run itself goes ahead.
TEST_F(MinigameManagerTest, AnEntryPointPastMaxLevelsShowsNoEffectsYetStillStarts) {
    initial.progressData.minigameLevelsCompleted[0] = 2;  // maxLevels is 1
    Start();
    manager().InstanceateEntryPointPs(entry(), 0);
    EXPECT_EQ(ChildrenNamed(*entryPoint, kIdle), 0);
    manager().StartMinigame(entry());
    world.Frame(kFrame);
    EXPECT_TRUE(manager().currentMinigame);
    EXPECT_EQ(ChildrenNamed(*entryPoint, kExplosion), 0);
    EXPECT_FALSE(Playing("Entry Point Explotion"));
}

TEST_F(MinigameManagerTest, TheZoneShowsOneIdleEffectUntilTheCarLeaves) {
    Start();
    manager().InstanceateEntryPointPs(entry(), 0);
    // The second call finds the effect among the children and logs that instead of spawning
    // another.
    manager().InstanceateEntryPointPs(entry(), 0);
    EXPECT_EQ(ChildrenNamed(*entryPoint, kIdle), 1);
    EXPECT_TRUE(log.Has("EntryPoint ya existe entre los hijos. No se instanciará uno nuevo."));
    EXPECT_EQ(log.Count("Nuevo EntryPoint instanciado con color actualizado."), 1);
    EXPECT_TRUE(Playing("Entry Point Idle"));

    // One call both removes the effect and reports that no more are left, hence the two messages.
    manager().DestroyEntryPoinIdletPs(entry());
    EXPECT_EQ(ChildrenNamed(*entryPoint, kIdle), 0);
    EXPECT_FALSE(Playing("Entry Point Idle"));
    EXPECT_EQ(log.Count("EntryPoint Particles destruido"), 1);
    EXPECT_TRUE(log.Has("No se han encontrado más Entry point particles que destruir"));
    // No frame passes after the removal, so an effect just destroyed must not be taken for one
    // still present, or the new one would be withheld.
    manager().InstanceateEntryPointPs(entry(), 0);  // back in, the same frame
    EXPECT_EQ(ChildrenNamed(*entryPoint, kIdle), 1);
}

TEST_F(MinigameManagerTest, TheCarDrivingThroughTheZoneAndStartTriggersMeetsTheirTags) {
    Start();
    std::vector<std::string> entered;
    eng::Collider* carCollider = car->GetComponent<eng::Collider>();
    car->transform().SetPosition({0, 1, -30});
    // At 20 m/s, 1.6 s covers about 32 m, from z = -30 to just past the origin.
    car->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 20});
    struct Recorder : eng::Component {
        std::vector<std::string>* seen = nullptr;
        void OnTriggerEnter(eng::Collider& other) override { seen->push_back(other.gameObject().tag()); }
    };
    car->AddComponent<Recorder>().seen = &entered;
    ASSERT_NE(carCollider, nullptr);
    Advance(1.6f);
    // Exact equality fixes the order, zone before start trigger, and that each is entered once.
    EXPECT_EQ(entered, (std::vector<std::string>{"EntryPoint Zone", "EntryPoint"}));
}

TEST_F(MinigameManagerTest, EmbersHeadForTheFirstBoxAndTheExplosionGoesFiveSecondsLater) {
    Start();
    manager().StartMinigame(entry());
    world.Frame(kFrame);
    eng::Transform* explosion = entry().Find(kExplosion);
    ASSERT_NE(explosion, nullptr);
    auto* embers = explosion->Find("Embers")->gameObject().GetComponent<eng::ParticleSystem>();
    EXPECT_FALSE(embers->velocityOverLifetime.enabled);
    Advance(0.72f);
    ASSERT_TRUE(embers->velocityOverLifetime.enabled);
    // The first box sits at (0, 1, 10), so the speed of 50 splits into roughly 4.98 up and 49.75
    // forward.
    const eng::Vector3 d = eng::Vector3{0, 1, 10}.normalized() * 50.0f;
    EXPECT_NEAR(embers->velocityOverLifetime.x, d.x, 1e-3f);
    EXPECT_NEAR(embers->velocityOverLifetime.y, d.y, 1e-3f);
    EXPECT_NEAR(embers->velocityOverLifetime.z, d.z, 1e-3f);
    // The effect still exists 5.62 s after the start and is gone by 5.82 s, so its five seconds
    // run from the embers' turn, not from the start.
    Advance(4.9f);
    EXPECT_NE(entry().Find(kExplosion), nullptr);
    Advance(0.2f);
    EXPECT_EQ(entry().Find(kExplosion), nullptr);
}

TEST_F(MinigameManagerTest, EndingOnWaterPaysNothingAndASecondEntryWhileRunningIsIgnored) {
    Start();
    manager().StartMinigame(entry());
    world.Frame(kFrame);
    // The 500 left would pay the level 0 fee again, so an unchanged balance shows that the running
    // minigame blocks the second start, not a lack of coins.
    manager().StartMinigame(entry());  // the car crosses its start trigger again
    world.Frame(kFrame);
    EXPECT_EQ(progress().softCurrencyAvailable, 500);
    EXPECT_EQ(Boxes().size(), 5u);

    manager().EndMinigame(false);  // the water respawn
    world.Frame(kFrame);
    manager().EndMinigame(false);  // nothing runs any more
    EXPECT_EQ(progress().softCurrencyAvailable, 500);
    EXPECT_EQ(Level(), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ActiveCoins(), coinCount);
    // Gives a leftover countdown time to tick, which would move the timer off 0.
    Advance(1.0f);
    EXPECT_EQ(manager().timer, 0.0f);  // no countdown left behind
}

// Neither the start nor the idle effect may assume the component exists. No fee is taken, and the
// log names the object so a badly set up scene can be traced.
TEST_F(MinigameManagerTest, AnEntryPointWithoutItsMinigameIsReportedAndStartsNothing) {
    Start();
    eng::GameObject& bare = world.CreateGameObject("EntryPoint Bare");
    manager().StartMinigame(bare.transform());
    manager().InstanceateEntryPointPs(bare.transform(), 0);
    EXPECT_FALSE(manager().currentMinigame);
    EXPECT_EQ(progress().softCurrencyAvailable, 1000);
    EXPECT_TRUE(log.Has("MinigameManager: entry point EntryPoint Bare has no minigame"));
}

}  // namespace
