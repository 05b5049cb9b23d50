/*
 * Checks the sound lists of the game's scenes and the clips they are built on. The name tables are
 * compared with the lists, the clips are measured sample by sample for length, loudness and
 * clicks, and finally the lists are loaded into scenes and played through their managers. The loop
 * set is shared by two cases: it decides both which list entries must repeat and which edge rule a
 * clip has to meet, so a new looping sound has to be added there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/audio/AudioManagerStatic.h"
#include "game/audio/SceneSoundLists.h"
#include "game/audio/SoundPalette.h"

namespace {

// The names the game's code plays through each scene's list.
const std::vector<std::string> kActionPhaseNames = {"Camera Change",
                                                    "Hard Currency Collected",
                                                    "Soft Currency Collected",
                                                    "ScFarmingInit",
                                                    "Soft Currency Clock",
                                                    "ScFarmingCicle",
                                                    "ScFarmingAd",
                                                    "Serie No Completed",
                                                    "Minigame Clock",
                                                    "Entry Point Idle",
                                                    "Entry Point Explotion",
                                                    "BoxBreaking",
                                                    "Car Part Collected",
                                                    "Explotion",
                                                    "Jump First",
                                                    "Jump Second",
                                                    "Flip",
                                                    "Smash Init",
                                                    "Smash End",
                                                    "Rocket Impulse",
                                                    "Rocket Continuous"};
// The garage's manager plays "7" by itself on starting, so a list without it would warn at each
// garage load.
const std::vector<std::string> kGarageNames = {"7", "3", "2", "1"};
const std::vector<std::string> kStartupNames = {"correct", "wrong"};
// Timers, thrust and the motor repeat until they are stopped.
const std::set<std::string> kLoops = {"Soft Currency Clock", "Minigame Clock", "Rocket Continuous", "Engine Hum"};

// Root mean square, the usual measure of loudness: a constant 0.3 gives 0.3. The sum is kept in
// double so that thousands of small squares do not lose precision. The span must not be empty, or
// the division is zero by zero.
float Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

}  // namespace

TEST(AudioPalette, EachSceneListHoldsEveryNameItsSceneUsesOnceWithAClip) {
    const struct {
        const char* scene;
        std::vector<Sound> list;
        // Refers to the constants above, which outlive the table, while the list beside it is held
        // by value.
        const std::vector<std::string>& names;
    } scenes[] = {{"action phase", SceneSoundLists::ActionPhase(), kActionPhaseNames},
                  {"garage", SceneSoundLists::Garage(), kGarageNames},
                  {"start-up", SceneSoundLists::Startup(), kStartupNames}};
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.scene);
        std::set<std::string> listed;
        for (const Sound& sound : s.list) {
            // insert reports false in second when the name was there already, which is how a
            // duplicate is caught.
            EXPECT_TRUE(listed.insert(sound.name).second) << sound.name << " is listed twice";
            EXPECT_NE(sound.clip, nullptr) << sound.name;
            // Works both ways: a looping entry missing from the loop set fails just as a listed
            // one that does not repeat.
            EXPECT_EQ(sound.loop, kLoops.count(sound.name) == 1) << sound.name;
            EXPECT_GT(sound.volume, 0.0f) << sound.name;
            EXPECT_LE(sound.volume, 1.0f) << sound.name;
        }
        // Checks in one direction, from the table to the list. A list may hold further names
        // without failing.
        for (const std::string& name : s.names) EXPECT_EQ(listed.count(name), 1u) << name << " is missing";
    }
}

TEST(AudioPalette, EveryClipIsAudibleShortCleanAndItsOwn) {
    std::set<std::vector<float>> seen;
    for (const std::string& name : SoundPalette::Names()) {
        SCOPED_TRACE(name);
        const auto clip = SoundPalette::Clip(name);
        // Has to stop the case on a missing clip, since the lines below dereference it.
        ASSERT_NE(clip, nullptr);
        const auto s = clip->samples();
        EXPECT_EQ(clip->name(), name);
        EXPECT_GE(clip->length(), 0.1f);
        EXPECT_LE(clip->length(), 2.0f);
        EXPECT_LE(clip->Peak(), 1.0f) << "the clip would clip";
        EXPECT_GT(Rms(s), 0.02f) << "too quiet to hear";
        // In a loop the last sample is followed by the first, so the jump between them counts:
        // 0.50 to 0.45 passes. A one-shot meets silence at both ends, so there an end sample of
        // 0.05 already fails.
        if (kLoops.count(name)) {
            EXPECT_LT(std::fabs(s.front() - s.back()), 0.1f) << "the loop clicks at its seam";
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.02f) << "starts with a click";
            EXPECT_LT(std::fabs(s.back()), 0.02f) << "ends with a click";
        }
        // Compares whole sample vectors, so it catches exact copies and not clips that merely
        // resemble each other.
        EXPECT_TRUE(seen.insert(std::vector<float>(s.begin(), s.end())).second) << "sounds like another clip";
        // Compares the pointers, so an equal clip made anew for the second call would fail.
        EXPECT_EQ(SoundPalette::Clip(name), clip) << "clips are made once and shared";
    }
    // These names appear in none of the scene tables above, so the list case would not notice if
    // they went missing.
    for (const char* own : {"Splash", "Dome Impact", "Engine Hum"}) EXPECT_NE(SoundPalette::Clip(own), nullptr) << own;
}

// An unknown name gives a null clip and a logged warning instead of stopping the game, so callers
// have to be ready for null.
TEST(AudioPalette, AnUnknownRecipeIsAWarningAndNoClip) {
    eng::LogCapture log;
    EXPECT_EQ(SoundPalette::Clip("Kazoo"), nullptr);
    EXPECT_EQ(log.Count("No sound recipe named Kazoo"), 1);
}

TEST(AudioPalette, TheOneCallSetUpsPutAWorkingListIntoEachScene) {
    eng::World world;
    eng::AudioSystem::Install(world, true);
    world.scenes().Register(0, "Startup", [](eng::World& w) { SceneSoundLists::AddStartup(w); });
    world.scenes().Register(1, "Garage", [](eng::World& w) { SceneSoundLists::AddGarage(w); });
    world.scenes().Register(2, "ActionPhase", [](eng::World& w) { SceneSoundLists::AddActionPhase(w); });
    // Captures from before the first load to the end, so the final check covers all three set-ups
    // and the plays between them.
    eng::LogCapture log;

    world.scenes().LoadSceneNow(0);
    AudioManagerStatic::Play("wrong");
    EXPECT_TRUE(AudioManagerStatic::IsPlayingTheClip("wrong"));

    world.scenes().LoadSceneNow(1);
    // The garage's "7" begins when its manager starts, which takes a frame; right after the load
    // it would not be playing.
    world.Frame(0.01f);
    auto* garage = world.FindFirst<AudioManagerMainMenu>();
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->IsPlayingTheClip("7")) << "the garage greets the player";
    // Only 0.01 s has passed since this sound began, less than the 0.1 s minimum length of a
    // palette clip, so it must still be running if its manager survived.
    EXPECT_TRUE(AudioManagerStatic::IsPlayingTheClip("wrong")) << "the start-up list lives on across loads";

    world.scenes().LoadSceneNow(2);
    auto* action = world.FindFirst<AudioManager>();
    ASSERT_NE(action, nullptr);
    // Unlike the start-up list, the garage's manager goes away with its scene.
    EXPECT_EQ(world.FindFirst<AudioManagerMainMenu>(), nullptr);
    action->Play("Rocket Continuous");
    // One frame of 3 s is longer than the 2 s limit on palette clips, so the sound can still be
    // playing only because it loops.
    world.Frame(3.0f);
    EXPECT_TRUE(action->IsPlayingTheClip("Rocket Continuous"));
    EXPECT_TRUE(log.entries().empty());
}
