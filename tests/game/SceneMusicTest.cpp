#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/action/MinigameManager.h"
#include "game/action/PauseOverlay.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicDirector.h"
#include "game/audio/MusicThemes.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneMusic.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/VehicleRocket.h"
#include "StateTestSupport.h"

namespace {

// The real scenes, headless, with the start-up reduced to its music so
// that nothing reaches for the network.
class SceneMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        world.AddSystem<eng::PhysicsSystem>();
        eng::AudioSystem::Install(world, true);
        world.AddSystem<eng::TweenSystem>();
        world.AddSystem<eng::UiSystem>(world);
        GameScenes::Register(world);
        world.scenes().Register(SceneIndex::kStartup, "Startup", SceneMusic::AddStartup);
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
    }
    eng::MusicPlayer& music() { return world.GetSystem<eng::AudioSystem>()->music(); }

    static constexpr float kFrame = 1 / 60.0f;
    TempDataDir dir;
    eng::World world;
    eng::LogCapture log;
};

// The arena, with the car as the scene places it.
class ArenaMusicTest : public SceneMusicTest {
protected:
    void SetUp() override {
        SceneMusicTest::SetUp();
        // The start-up renders the arena's theme in the background long
        // before a player gets there; here it is waited for.
        MusicThemes::Theme("arena");
        world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
        Run(0.2f);
        ASSERT_EQ(music().trackName(), "arena");
    }

    eng::Rigidbody& car() { return *world.FindFirst<VehicleRocket>()->gameObject().GetComponent<eng::Rigidbody>(); }
    // Holds the car at `speed` along its nose, frame after frame.
    void DriveAt(float speed, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            car().SetVelocity(car().transform().forward() * speed);
            world.Frame(kFrame);
        }
    }
    AudioManager& sounds() { return *world.FindFirst<AudioManager>(); }
    // Layer by layer, its number when on; `count` layers from the first.
    std::string Layers(std::size_t count = 4) {
        std::string on;
        for (std::size_t l = 0; l < count; ++l) on += music().layerOn(l) ? std::to_string(l) : "-";
        return on;
    }
};

}  // namespace

TEST_F(SceneMusicTest, TheStartUpBeginsTheGaragesThemeWhichTheGarageCarriesOnAndTheArenaCrossfadesFrom) {
    world.scenes().LoadSceneNow(SceneIndex::kStartup);
    world.Frame(kFrame);
    EXPECT_EQ(music().trackName(), "garage") << "from the first frame";
    EXPECT_TRUE(music().layerOn(0));
    EXPECT_FALSE(music().layerOn(1)) << "the start-up has the keys alone";

    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    Run(0.1f);
    EXPECT_EQ(music().trackName(), "garage");
    EXPECT_EQ(music().deckCount(), 1u) << "the same theme goes on, not a second copy";
    EXPECT_TRUE(music().layerOn(1)) << "the garage adds its groove";

    MusicThemes::Theme("arena");  // prepared by the start-up meanwhile
    world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
    Run(0.1f);
    EXPECT_EQ(music().trackName(), "arena");
    EXPECT_EQ(music().deckCount(), 2u) << "the garage's theme fades out under the arena's";
}

// The car's own speeds (the first car's top speed on the floor is 35 m/s),
// up the main straight from the spawn; its coins start a series on the
// way, whose layer is another test's.
TEST_F(ArenaMusicTest, TheThemeBuildsWithTheCarsSpeedAndLetsGoOnlyOnceTheCarHasSlowed) {
    const struct {
        float speed;
        float seconds;
        const char* layers;
    } drive[] = {
        {0.0f, 0.5f, "0--"},   // standing at the spawn
        {7.0f, 0.5f, "0--"},   // rolling off: below the drums
        {12.0f, 0.5f, "01-"},  // under way
        {30.0f, 0.5f, "012"},  // near top speed: the lead
        {22.0f, 1.0f, "012"},  // easing off, still above the lead's way out
        {3.0f, 1.0f, "012"},   // braking: held through the landing of a jump
        {3.0f, 1.5f, "0--"},   // stopped for good
    };
    for (const auto& d : drive) {
        DriveAt(d.speed, d.seconds);
        EXPECT_EQ(Layers(3), d.layers) << d.speed << " m/s";
    }
}

// A coin of the arena starts a series: the series layer plays while it
// runs, and the music ducks under its chimes and then under its clock.
TEST_F(ArenaMusicTest, ACoinSeriesBringsInItsLayerAndTheMusicDucksUnderItsSounds) {
    SoftCurrencyFarmingManager& farming = *world.FindFirst<SoftCurrencyFarmingManager>();
    farming.NewSoftCurrencyCollected(ContactTag::SoftCurrency, {0, 0, 0});
    world.Frame(kFrame);
    EXPECT_EQ(Layers(), "0--3");
    EXPECT_FLOAT_EQ(music().duck(), 0.45f) << "under the series' first chime";
    Run(1.5f);
    EXPECT_FLOAT_EQ(music().duck(), 0.55f) << "under the series' clock";
    farming.ResetTimer(false);
    world.Frame(kFrame);
    EXPECT_EQ(Layers(), "0---");
    EXPECT_FLOAT_EQ(music().duck(), 1.0f);
}

TEST_F(ArenaMusicTest, AJingleDucksTheMusicDeepUntilItHasPlayed) {
    sounds().Play("ScFarmingAd");
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(music().duck(), 0.25f);
    Run(2.0f);
    EXPECT_FALSE(sounds().IsPlayingTheClip("ScFarmingAd"));
    EXPECT_FLOAT_EQ(music().duck(), 1.0f);
}

TEST_F(ArenaMusicTest, TheMusicHoldsWhileTheGameIsPaused) {
    PauseOverlay& pause = *world.FindFirst<PauseOverlay>();
    pause.Pause();
    world.Frame(kFrame);
    EXPECT_TRUE(music().paused());
    pause.Resume();
    world.Frame(kFrame);
    EXPECT_FALSE(music().paused());
}

TEST_F(ArenaMusicTest, AMinigameEndsWithTheStingOfItsOutcome) {
    MinigameManager& minigames = *world.FindFirst<MinigameManager>();
    minigames.ended.Invoke(true);
    minigames.ended.Invoke(false);
    EXPECT_EQ(log.Count("Music sting: won"), 1);
    EXPECT_EQ(log.Count("Music sting: lost"), 1);
}

// The arena left for the garage while paused: the garage's music must not
// stay held by the pause it never saw.
TEST_F(ArenaMusicTest, AScenesPauseDoesNotOutliveItInTheNextOnesMusic) {
    world.FindFirst<PauseOverlay>()->Pause();
    world.Frame(kFrame);
    ASSERT_TRUE(music().paused());
    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    Run(0.1f);
    EXPECT_EQ(music().trackName(), "garage");
    EXPECT_FALSE(music().paused());
}
