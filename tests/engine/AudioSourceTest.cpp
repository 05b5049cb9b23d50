/*
 * Drives audio sources through simulated frames and checks when they count as playing. The fixture
 * installs the audio system in its headless form and gives one speaker a one-second clip, so time
 * moves only when a test advances the world. Tests without the fixture build their own world, to
 * cover playing on enable and a world with no audio system. The last one checks how clips convert
 * samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// At 1000 samples a second, the sample count is the length in milliseconds: 1.5 s makes 1500
// samples.
std::shared_ptr<const AudioClip> ClipOf(float seconds) {
    return std::make_shared<AudioClip>("test", 1000,
                                       std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.5f));
}

// Steps the world in frames of 10 ms. The count is rounded because a float quotient may fall just
// short of a whole number, and truncating it would lose a frame.
void Advance(World& world, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.01f)); i < n; ++i) world.Frame(0.01f);
}

// The world owns the source. The pointer only borrows it and stays valid while the fixture's world
// keeps the object.
struct AudioSourceTest : ::testing::Test {
    World world;
    AudioSource* source = nullptr;
    void SetUp() override {
        AudioSystem::Install(world, true);
        source = &world.CreateGameObject("Speaker").AddComponent<AudioSource>();
        source->SetClip(ClipOf(1.0f));
    }
};

}  // namespace

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverThePitchInRealTime) {
    struct Case {
        float pitch;
        bool loop;
        float stillPlayingAt;
        float stoppedAt;  // 0: still playing then too
    };
    // A one-second clip lasts 1 / pitch seconds: 0.5 s at pitch 2 and 2 s at pitch 0.5. Each pair
    // of times brackets that end by 0.05 s on either side.
    const Case cases[] = {
        {1.0f, false, 0.95f, 1.05f},
        {2.0f, false, 0.45f, 0.55f},
        {0.5f, false, 1.95f, 2.05f},
        {1.0f, true, 3.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << (c.loop ? " looping" : ""));
        world.clock().timeScale = 0.25f;  // slow motion must not stretch a sound
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        // Unscaled time is what the sound follows here. At a time scale of 0.25 the scaled clock
        // would show only a quarter of it.
        const double start = world.clock().unscaledTime;
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        Advance(world, c.stillPlayingAt);
        EXPECT_TRUE(source->isPlaying()) << "after " << world.clock().unscaledTime - start << " s";
        if (c.stoppedAt > 0.0f) {
            // The clock has already reached stillPlayingAt, so only the difference is left to run.
            Advance(world, c.stoppedAt - c.stillPlayingAt);
            EXPECT_FALSE(source->isPlaying()) << "after " << world.clock().unscaledTime - start << " s";
        }
        // The looping case never ends by itself, so it has to be stopped here.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, PlayRestartsAndStopStops) {
    source->Play();
    Advance(world, 0.8f);
    EXPECT_NEAR(source->time(), 0.8f, 0.02f);
    source->Play();
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f) << "Play starts again from the beginning";
    // Without the restart the clip would stand at 0.8 + 0.5 = 1.3 s, past its end, so still
    // playing proves that it began again.
    Advance(world, 0.5f);
    EXPECT_TRUE(source->isPlaying()) << "the restart plays the whole clip again";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Advance(world, 0.1f);
    EXPECT_FALSE(source->isPlaying());
    source->Stop();  // stopping a stopped source is harmless
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, APitchChangeWhilePlayingAppliesFromThatMoment) {
    source->Play();
    Advance(world, 0.5f);
    source->SetPitch(2.0f);  // the remaining half second now takes 0.25 s
    // After 0.2 s at double pitch the clip stands at 0.5 + 0.4 = 0.9 s, and 0.1 s later it is past
    // 1 s. Had the new pitch applied to the time already played, the sound would have ended at
    // once.
    Advance(world, 0.2f);
    EXPECT_TRUE(source->isPlaying());
    Advance(world, 0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopSwitchedOffPlaysOutItsCurrentPass) {
    source->SetLoop(true);
    source->Play();
    // This is 0.3 s into the third pass. Another 0.6 s reaches 0.9 s of that pass, and 0.2 s more
    // goes beyond its end.
    Advance(world, 2.3f);
    source->SetLoop(false);
    Advance(world, 0.6f);
    EXPECT_TRUE(source->isPlaying());
    Advance(world, 0.2f);
    EXPECT_FALSE(source->isPlaying());
    source->SetLoop(true);
    EXPECT_FALSE(source->isPlaying()) << "a sound that has ended does not come back when its loop is switched on";
}

TEST_F(AudioSourceTest, PropertiesAreKeptInRangeAndNonsenseIsIgnored) {
    source->SetVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-0.2f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetVolume(0.4f);
    // Finite values outside the range are clamped, but NaN and infinity leave the last good value
    // in place.
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source->volume(), 0.4f);
    source->SetPitch(-1.0f);
    EXPECT_EQ(source->pitch(), 0.0f);
    source->SetPitch(1.5f);
    source->SetPitch(std::numeric_limits<float>::infinity());
    EXPECT_EQ(source->pitch(), 1.5f);
}

TEST_F(AudioSourceTest, WhatCannotPlayDoesNotPlay) {
    // No clip, an empty clip, a disabled source.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // A sample rate of 0 gives the 100 samples no usable length, so there is nothing to play.
    source->SetClip(std::make_shared<AudioClip>("bad", 0, std::vector<float>(100, 0.5f)));
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(ClipOf(1.0f));
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "deactivating the object stops its sound";
    // Capturing starts only now, so the count covers the Play call on the disabled source and
    // nothing before it.
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.CountContaining("is disabled"), 1);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSource) {
    source->Play();
    source->SetClip(ClipOf(2.0f));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    // The old clip would have ended after 1 s, so playing at 1.5 s shows that the new one is in
    // use.
    Advance(world, 1.5f);
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSource, PlayOnAwakeIsOffByDefaultAndPlaysOnEachEnable) {
    World world;
    GameObject& quiet = world.CreateGameObject("Quiet");
    // Deactivated before the component is added, so that the clip and playOnAwake are set by the
    // time the source is enabled.
    quiet.SetActive(false);
    AudioSource& a = quiet.AddComponent<AudioSource>();
    a.SetClip(ClipOf(1.0f));
    quiet.SetActive(true);
    EXPECT_FALSE(a.playOnAwake);
    EXPECT_FALSE(a.isPlaying());

    GameObject& loud = world.CreateGameObject("Loud");
    loud.SetActive(false);
    AudioSource& b = loud.AddComponent<AudioSource>();
    b.SetClip(ClipOf(1.0f));
    b.playOnAwake = true;
    loud.SetActive(true);
    EXPECT_TRUE(b.isPlaying());
    loud.SetActive(false);
    loud.SetActive(true);
    EXPECT_TRUE(b.isPlaying());
}

TEST(AudioSource, AWorldWithoutAudioSystemStillKeepsThePlayingState) {
    World world;
    AudioSource& s = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(ClipOf(0.5f));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    Advance(world, 0.6f);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioClip, Int16SamplesAreConvertedAndTheLengthFollowsTheRate) {
    const AudioClip clip("pcm", 8000, std::vector<std::int16_t>{0, 16384, -32768, 32767});
    EXPECT_FLOAT_EQ(clip.length(), 4.0f / 8000.0f);
    // 16-bit samples are divided by 32768: 16384 becomes 0.5 and -32768 becomes -1, which gives
    // the peak of 1 below.
    EXPECT_FLOAT_EQ(clip.samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
    EXPECT_EQ(clip.ToInt16(), (std::vector<std::int16_t>{0, 16384, -32768, 32767}))
        << "16-bit input comes back unchanged";

    // NaN turns into silence when the clip is made. The 2.0 is limited to full scale in the
    // conversion to 16 bits.
    const AudioClip noisy("nan", 8000, std::vector<float>{std::numeric_limits<float>::quiet_NaN(), 2.0f});
    EXPECT_EQ(noisy.samples()[0], 0.0f);
    EXPECT_EQ(noisy.ToInt16()[1], 32767) << "out-of-range samples are clamped, not wrapped";
}
