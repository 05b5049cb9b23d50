/*
 * Tests the audio system's choice of output and the listener's master volume and pause. The
 * headless and fallback cases use the null device, where simulated frames move the sound on. The
 * OpenAL case mixes in real time, so it has to sleep as well as step frames. Listener settings are
 * static and outlive a world, and tests that change them use a fixture that puts them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// OpenAL Soft's own silent output: a real OpenAL device that mixes in real
// time without a sound card, so the OpenAL path runs on any machine.
void UseSilentOpenAl() { setenv("ALSOFT_DRIVERS", "null", 1); }

// Without this reset, a muted or paused listener would carry over into whichever test runs next in
// the same process.
struct AudioOutput : ::testing::Test {
    void TearDown() override {
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPaused(false);
    }
};

void Advance(World& world, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.01f + 0.5f); i < n; ++i) world.Frame(0.01f);
}

}  // namespace

TEST_F(AudioOutput, MasterVolumeIsClampedAndReachesTheDeviceAtTheEndOfTheFrame) {
    World world;
    AudioSystem& audio = AudioSystem::Install(world, true);
    // Casting to a reference throws if the device is of another type, so the test cannot go on
    // with the wrong one.
    auto& device = dynamic_cast<NullAudioDevice&>(audio.device());
    const struct {
        float set;
        float read;
    } cases[] = {
        {0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {0.0f, 0.0f}};
    // Reading the volume back shows the clamped value at once, but the device gets it only when a
    // frame runs. NaN becomes 0 here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        AudioListener::SetVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.read);
        world.Frame(0.016f);
        EXPECT_EQ(device.masterGain(), c.read);
    }
}

TEST_F(AudioOutput, APauseHoldsEverySoundWhereItIs) {
    World world;
    AudioSystem::Install(world, true);
    AudioSource& s = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(std::make_shared<AudioClip>("tone", 1000, std::vector<float>(1000, 0.5f)));
    s.Play();
    Advance(world, 0.3f);
    AudioListener::SetPaused(true);
    Advance(world, 2.0f);
    EXPECT_TRUE(s.isPlaying());
    // The accepted window, 0.295 to 0.325 s, leaves room for a frame of clip time slipping by as
    // the pause takes hold. Two seconds of frames would otherwise have ended the clip.
    EXPECT_NEAR(s.time(), 0.31f, 0.015f) << "no clip time passes while paused";
    AudioListener::SetPaused(false);
    // About 0.3 + 0.6 = 0.9 s of the one-second clip is played now, and the 0.15 s that follows
    // takes it past the end.
    Advance(world, 0.6f);
    EXPECT_TRUE(s.isPlaying());
    Advance(world, 0.15f);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSystem, HeadlessUsesTheNullDeviceWithoutAWordAndInstallsOnce) {
    LogCapture log;
    World world;
    AudioSystem& audio = AudioSystem::Install(world, true);
    EXPECT_TRUE(audio.isNull());
    // The second call asks for a real device but must return the system already installed,
    // unchanged.
    EXPECT_EQ(&AudioSystem::Install(world, false), &audio);
    EXPECT_TRUE(log.entries().empty());
}

TEST(AudioSystem, AMissingOutputDeviceFallsBackToNullWithOneWarning) {
    // Must be set before the system opens its device. The requested name then fails on every
    // machine, whatever sound card it has.
    UseSilentOpenAl();
    LogCapture log;
    World world;
    AudioSystem& audio = AudioSystem::Install(world, false, "No Such Sound Card");
    EXPECT_TRUE(audio.isNull());
    int warnings = 0;
    for (const auto& e : log.entries()) warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(log.CountContaining("No Such Sound Card"), 1);

    AudioSource& s = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(std::make_shared<AudioClip>("beep", 1000, std::vector<float>(500, 0.5f)));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // 60 frames of 10 ms make 0.6 s, longer than the clip's 500 samples at 1000 Hz.
    for (int i = 0; i < 60; ++i) world.Frame(0.01f);
    EXPECT_FALSE(s.isPlaying()) << "the fallback keeps the playing state by clip length";
}

TEST_F(AudioOutput, OpenAlSourcesPlayThroughPauseAndStop) {
    UseSilentOpenAl();
    World world;
    AudioSystem& audio = AudioSystem::Install(world, false);
    if (audio.isNull()) GTEST_SKIP() << "OpenAL opened no device here";
    AudioSource& s = world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(std::make_shared<AudioClip>("beep", 22050, std::vector<float>(2205, 0.25f)));  // 0.1 s
    // At double pitch the 0.1 s clip takes 0.05 s.
    s.SetPitch(2.0f);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // A wall-clock limit, so that a sound that never ends fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (s.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        world.Frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(s.isPlaying()) << "a clip that does not loop stops by itself";

    s.SetLoop(true);
    s.Play();
    // Long enough for about six passes of 0.05 s, so a single pass cannot be mistaken for a loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(s.isPlaying()) << "a loop keeps playing";
    AudioListener::SetPaused(true);
    // The pause reaches the device with a frame, so the position is read only after this one.
    world.Frame(0.01f);
    const float heldAt = s.time();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_NEAR(s.time(), heldAt, 0.005f) << "the paused device holds the sound";
    AudioListener::SetPaused(false);
    world.Frame(0.01f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}
