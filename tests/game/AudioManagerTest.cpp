/*
 * Runs three sound managers on short made-up clips and checks lookup by name, warnings, retuning
 * and the handling of the shared instance. Two of them go through one typed fixture, whose
 * five-entry list the cases address by index, so the order of that list matters to them. The
 * static manager is tested apart, through static calls that reach one recorded instance which
 * survives scene loads. Time passes in world frames of 0.01 s, and clip lengths are chosen so that
 * a sound is clearly over or clearly running when it is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/audio/AudioManagerStatic.h"

using eng::LogCapture;
using eng::LogLevel;
using eng::World;

namespace {

// At 1000 samples a second the sample count equals the length in milliseconds, so 0.4 s becomes
// 400 samples of a constant 0.3.
std::shared_ptr<const eng::AudioClip> ClipOf(float seconds) {
    return std::make_shared<eng::AudioClip>("c", 1000,
                                            std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.3f));
}

// Leaves the entry's source unset; the manager that takes the list fills it in.
Sound Entry(std::string name, float seconds, float volume = 1.0f, float pitch = 1.0f, bool loop = false) {
    Sound s;
    s.name = std::move(name);
    s.clip = ClipOf(seconds);
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

// Adding 0.5 before the cast rounds to the nearest frame count, so a quotient of 29.99 still runs
// 30 frames.
void Advance(World& world, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.01f + 0.5f); i < n; ++i) world.Frame(0.01f);
}

// Counts warnings alone; entries of other levels in the capture do not show in the result.
int Warnings(const LogCapture& log) {
    int n = 0;
    for (const auto& e : log.entries()) n += e.level == LogLevel::Warning;
    return n;
}

// The two scene managers share one design; every case runs on both.
template <class Manager>
struct SoundManagerTest : ::testing::Test {
    // The world owns the manager's object, and the pointer below stays good because these cases
    // load no scene that would replace it.
    World world;
    Manager* manager = nullptr;
    void SetUp() override {
        eng::AudioSystem::Install(world, true);
        // The two "Flip" entries differ in settings, so a lookup that hits the wrong one shows.
        // Index 2 is the looping entry and index 3 the 0.4 s clip used for timing. "7" must be
        // here because the garage manager plays it by name on starting.
        manager = &world.CreateGameObject("Sounds").AddComponent<Manager>(std::vector<Sound>{
            Entry("Flip", 1.0f, 0.5f, 1.25f),
            Entry("Flip", 1.0f),
            Entry("Minigame Clock", 1.0f, 0.8f, 1.0f, true),
            Entry("Jump First", 0.4f),
            Entry("7", 0.3f),
        });
        world.Frame(0.01f);  // Start: the garage list plays its "7" here
        // Leaves both manager types with all sources quiet: it ends the garage's "7", and for the
        // other manager it stops a sound that was not playing, which is harmless.
        manager->Stop("7");
    }
    // Goes by index because a name cannot reach the second "Flip". The source must already have
    // been set by the manager.
    eng::AudioSource& SourceOf(std::size_t i) { return *manager->sounds[i].source; }
};

using Managers = ::testing::Types<AudioManager, AudioManagerMainMenu>;
// Instantiates the cases once per manager type. The fixture is then a dependent base, which is why
// the cases reach its members through this->.
TYPED_TEST_SUITE(SoundManagerTest, Managers);

}  // namespace

// The object's sources come in list order, so source i belongs to entry i. The size check has to
// stop the case first, as the loop indexes both lists together.
TYPED_TEST(SoundManagerTest, EverySoundGetsItsOwnQuietSourceWithItsSettings) {
    const auto sources = this->manager->gameObject().template GetComponents<eng::AudioSource>();
    ASSERT_EQ(sources.size(), this->manager->sounds.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Sound& s = this->manager->sounds[i];
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.source.get(), sources[i]);
        EXPECT_EQ(sources[i]->clip(), s.clip);
        EXPECT_EQ(sources[i]->volume(), s.volume);
        EXPECT_EQ(sources[i]->pitch(), s.pitch);
        EXPECT_EQ(sources[i]->loop(), s.loop);
        EXPECT_FALSE(sources[i]->isPlaying());
    }
}

TYPED_TEST(SoundManagerTest, ANameReachesOnlyTheFirstEntryAndMatchesCaseExactly) {
    LogCapture log;
    this->manager->Play("Flip");
    EXPECT_TRUE(this->SourceOf(0).isPlaying());
    EXPECT_FALSE(this->SourceOf(1).isPlaying());
    EXPECT_TRUE(this->manager->IsPlayingTheClip("Flip"));
    EXPECT_TRUE(log.entries().empty());

    // Stopping first makes the next check meaningful: if "flip" wrongly matched "Flip", source 0
    // would be playing again.
    this->manager->Stop("Flip");
    this->manager->Play("flip");
    EXPECT_FALSE(this->SourceOf(0).isPlaying());
    EXPECT_EQ(log.Count("Sound toPlay: flip not found!"), 1);
}

TYPED_TEST(SoundManagerTest, UnknownNamesGiveTheirWarningAndNothingElse) {
    const struct {
        const char* warning;
        std::function<void(TypeParam&)> call;
    } cases[] = {
        {"Sound toPlay: Nope not found!", [](TypeParam& m) { m.Play("Nope"); }},
        {"Sound to Stop: Nope not found!", [](TypeParam& m) { m.Stop("Nope"); }},
        {"Sound is Playing: Nope not found!", [](TypeParam& m) { EXPECT_FALSE(m.IsPlayingTheClip("Nope")); }},
        {"Sound: Nope not found!", [](TypeParam& m) { m.NewPitchValue("Nope", 2.0f); }},
        {"Sound: Nope not found!", [](TypeParam& m) { m.NewVolumeValue("Nope", 0.1f); }},
    };
    // One sound is left running so that a failed lookup which stopped or retuned something by
    // mistake would be seen in the loop at the end.
    this->manager->Play("Minigame Clock");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        // A fresh capture for each case lets the size check prove that the one call logged exactly
        // one entry.
        LogCapture log;
        c.call(*this->manager);
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.entries()[0].message, c.warning);
    }
    for (std::size_t i = 0; i < this->manager->sounds.size(); ++i) {
        EXPECT_EQ(this->SourceOf(i).isPlaying(), i == 2) << this->manager->sounds[i].name;
        EXPECT_EQ(this->SourceOf(i).pitch(), this->manager->sounds[i].pitch);
        EXPECT_EQ(this->SourceOf(i).volume(), this->manager->sounds[i].volume);
    }
}

TYPED_TEST(SoundManagerTest, PlayRestartsAndStoppingASilentSoundSaysNothing) {
    LogCapture log;
    this->manager->Stop("Jump First");
    EXPECT_EQ(Warnings(log), 0);

    // Started at 0 s and again at 0.3 s, the clip would have ended at 0.4 s without a restart. At
    // 0.6 s it still plays, and at 0.75 s it is past its new end at 0.7 s.
    this->manager->Play("Jump First");
    Advance(this->world, 0.3f);
    this->manager->Play("Jump First");
    Advance(this->world, 0.3f);
    EXPECT_TRUE(this->manager->IsPlayingTheClip("Jump First")) << "the second Play started the 0.4 s clip again";
    Advance(this->world, 0.15f);
    EXPECT_FALSE(this->manager->IsPlayingTheClip("Jump First"));
}

TYPED_TEST(SoundManagerTest, ARetunedSoundKeepsItsPitchAndVolumeWhenPlayed) {
    // The new values go in before Play and are read after it, so a Play that put back the list's
    // pitch of 1.0 and volume of 0.8 would fail here.
    this->manager->NewPitchValue("Minigame Clock", 2.0f);
    this->manager->NewVolumeValue("Minigame Clock", 0.25f);
    this->manager->NewPitchValue("Jump First", 2.0f);
    this->manager->Play("Minigame Clock");
    this->manager->Play("Jump First");
    EXPECT_EQ(this->SourceOf(2).pitch(), 2.0f);
    EXPECT_EQ(this->SourceOf(2).volume(), 0.25f);
    Advance(this->world, 0.25f);
    EXPECT_NEAR(this->SourceOf(2).time(), 0.5f, 0.03f) << "the clock runs at twice the speed";
    EXPECT_FALSE(this->manager->IsPlayingTheClip("Jump First")) << "0.4 s at pitch 2 is over after 0.2 s";
    EXPECT_TRUE(this->manager->IsPlayingTheClip("Minigame Clock")) << "a looping sound plays until stopped";
    this->manager->Stop("Minigame Clock");
    EXPECT_FALSE(this->manager->IsPlayingTheClip("Minigame Clock"));
}

TEST(AudioManagerMainMenu, PlaysSevenWhenTheGarageStarts) {
    World world;
    // Adding the component does not play anything yet; the first frame starts it. The 2 s clip is
    // long enough to be still running after that frame.
    auto& menu = world.CreateGameObject("Sounds").AddComponent<AudioManagerMainMenu>(
        std::vector<Sound>{Entry("3", 0.5f), Entry("7", 2.0f)});
    EXPECT_FALSE(menu.IsPlayingTheClip("7")) << "not before Start";
    world.Frame(0.01f);
    EXPECT_TRUE(menu.IsPlayingTheClip("7"));
    EXPECT_FALSE(menu.IsPlayingTheClip("3"));
}

TEST(AudioManagerStatic, ACopyInAReloadedStartupSceneRemovesItselfAndTheFirstServes) {
    World world;
    world.scenes().Register(0, "Startup", [](World& w) {
        w.CreateGameObject("AudioManagerStatic")
            .AddComponent<AudioManagerStatic>(std::vector<Sound>{Entry("correct", 1.0f), Entry("wrong", 1.0f)});
    });
    world.scenes().Register(1, "Garage", [](World& w) { w.CreateGameObject("Garage"); });
    world.scenes().LoadSceneNow(0);
    AudioManagerStatic* first = AudioManagerStatic::Instance();
    ASSERT_NE(first, nullptr);
    // The first manager has to outlive this load of another scene. Loading scene 0 again then
    // builds a second one, which must give way to it.
    world.scenes().LoadSceneNow(1);
    world.scenes().LoadSceneNow(0);
    world.Frame(0.01f);

    // Counted after a frame has run, by which time the copy is gone. The surviving pointer must be
    // the one taken before the reloads.
    const auto all = world.FindAll<AudioManagerStatic>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(AudioManagerStatic::Instance(), first);
    EXPECT_EQ(first->gameObject().GetComponents<eng::AudioSource>().size(), 2u) << "the copy's sources are not added";

    LogCapture log;
    AudioManagerStatic::Play("correct");
    EXPECT_TRUE(first->sounds[0].source->isPlaying());
    EXPECT_TRUE(AudioManagerStatic::IsPlayingTheClip("correct"));
    AudioManagerStatic::NewPitchValue("wrong", 0.5f);
    EXPECT_EQ(first->sounds[1].source->pitch(), 0.5f);
    AudioManagerStatic::Stop("correct");
    EXPECT_FALSE(AudioManagerStatic::IsPlayingTheClip("correct"));
    // The wrong case is the one call here that may log. The total of one entry also proves that
    // the valid static calls before it were silent.
    AudioManagerStatic::Play("Correct");
    EXPECT_EQ(log.Count("Sound toPlay: Correct not found!"), 1);
    EXPECT_EQ(log.entries().size(), 1u);
}

// Three calls give three errors, so a failed search is repeated and reported on each call. The
// playing query answers false when there is no manager to ask.
TEST(AudioManagerStatic, WithoutAnyInstanceEachLookupLogsTheErrorAndNothingPlays) {
    World world;
    world.CreateGameObject("Other");
    LogCapture log;
    AudioManagerStatic::Play("correct");
    EXPECT_FALSE(AudioManagerStatic::IsPlayingTheClip("correct"));
    AudioManagerStatic::NewVolumeValue("correct", 0.5f);
    ASSERT_EQ(log.entries().size(), 3u);
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.level, LogLevel::Error);
        EXPECT_EQ(e.message, "No AudioManager found in scene!");
    }
}

// With the record empty, Instance() searches the scene and stores what it finds. The second check
// reads the field itself to prove the store, and a successful search logs nothing.
TEST(AudioManagerStatic, AnInstanceNotYetRecordedIsFoundInTheScene) {
    World world;
    auto& manager = world.CreateGameObject("AudioManagerStatic")
                        .AddComponent<AudioManagerStatic>(std::vector<Sound>{Entry("wrong", 1.0f)});
    AudioManagerStatic::instance = nullptr;  // as if the record had been lost
    LogCapture log;
    EXPECT_EQ(AudioManagerStatic::Instance(), &manager);
    EXPECT_EQ(AudioManagerStatic::instance, &manager);
    EXPECT_TRUE(log.entries().empty());
}
