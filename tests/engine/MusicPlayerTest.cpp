#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// 1000 samples a second, beats of 100 samples, a loop of 800: small enough
// to follow sample by sample. Layer l holds the constant 0.1 * (l + 1), so
// the output tells which layers sound and how loud.
constexpr int kRate = 1000;
constexpr std::size_t kBeat = 100;
constexpr std::size_t kLoop = 800;

std::shared_ptr<const MusicTrack> Levels(const char* name, int layers) {
    std::vector<std::vector<float>> samples;
    for (int l = 0; l < layers; ++l) samples.emplace_back(kLoop, 0.1f * static_cast<float>(l + 1));
    return std::make_shared<MusicTrack>(name, kRate, std::move(samples), 0, kLoop, kBeat);
}

std::vector<float> Render(MusicPlayer& player, std::size_t count) {
    std::vector<float> out(count);
    player.Render(out);
    return out;
}

float Last(MusicPlayer& player, std::size_t count) { return Render(player, count).back(); }

}  // namespace

// The stream across the loop's seam is the loop's last samples followed by
// its first ones, whatever the block size: nothing dropped, nothing added.
TEST(MusicPlayer, TheStreamRunsThroughTheLoopSeamSampleForSample) {
    std::vector<float> ramp(1000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    // Samples 0..199 play once; the loop is 200..899.
    auto track = std::make_shared<MusicTrack>("ramp", kRate, std::vector<std::vector<float>>{ramp}, 200, 900, kBeat);
    MusicPlayer player(kRate);
    player.Play(track, 0.0f);
    std::vector<float> heard;
    for (std::size_t block : {7u, 333u, 64u, 1000u, 513u}) {
        const std::vector<float> b = Render(player, block);
        heard.insert(heard.end(), b.begin(), b.end());
    }
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const std::size_t expected = i < 900 ? i : 200 + (i - 900) % 700;
        ASSERT_FLOAT_EQ(heard[i], ramp[expected]) << "sample " << i;
    }
}

TEST(MusicPlayer, ALayerEntersOnTheNextBeatAndFadesInOverOneBeat) {
    MusicPlayer player(kRate);
    player.Play(Levels("levels", 2), 0.0f);
    EXPECT_NEAR(Last(player, 130), 0.1f, 1e-6f) << "layer 0 alone, at once";
    player.SetLayer(1, true);
    EXPECT_TRUE(player.layerOn(1));
    EXPECT_NEAR(Last(player, 69), 0.1f, 1e-6f) << "not before the beat at sample 200";
    EXPECT_NEAR(Last(player, 51), 0.1f + 0.2f * 0.5f, 0.01f) << "half way through the beat after it";
    EXPECT_NEAR(Last(player, 60), 0.3f, 1e-6f);
    player.SetLayer(1, false);
    EXPECT_NEAR(Last(player, 90), 0.3f, 1e-6f) << "leaving waits for the beat too";
    EXPECT_NEAR(Last(player, 110), 0.1f, 1e-6f);
    player.SetLayer(7, true);  // no such layer
    EXPECT_FALSE(player.layerOn(7));
}

// A scene change: the old theme fades out while the new one fades in, and
// the sum never dips into a gap.
TEST(MusicPlayer, ACrossfadeOverlapsTheTwoThemesWithoutAGap) {
    MusicPlayer player(kRate);
    auto garage = Levels("garage", 1);
    player.Play(garage, 0.0f);
    Render(player, 250);
    player.Play(Levels("arena", 2), 0.5f);  // its layer 0 is 0.1 as well
    EXPECT_EQ(player.trackName(), "arena");
    EXPECT_EQ(player.deckCount(), 2u);
    const std::vector<float> fade = Render(player, 600);
    EXPECT_NEAR(*std::min_element(fade.begin(), fade.end()), 0.1f, 1e-3f);
    EXPECT_EQ(player.deckCount(), 1u) << "the old theme is gone once faded";
    player.Play(Levels("arena again", 1), 0.5f);
    Render(player, 100);
    player.Play(nullptr, 0.2f);
    EXPECT_EQ(player.trackName(), "");
    EXPECT_NEAR(Last(player, 300), 0.0f, 1e-6f);
    EXPECT_EQ(player.deckCount(), 0u);
}

TEST(MusicPlayer, TheSameThemeAgainGoesOnWhereItIs) {
    MusicPlayer player(kRate);
    auto garage = Levels("garage", 2);
    player.Play(garage, 0.1f);
    player.SetLayer(1, true);
    Render(player, 450);
    player.Play(garage, 2.0f);
    EXPECT_EQ(player.position(), 450u);
    EXPECT_TRUE(player.layerOn(1));
    EXPECT_EQ(player.deckCount(), 1u);
}

TEST(MusicPlayer, DuckVolumeAndPauseScaleTheMixAndTheirRampsAreShort) {
    MusicPlayer player(kRate);
    player.Play(Levels("levels", 1), 0.0f);
    Render(player, 10);
    player.SetDuck(0.25f);
    EXPECT_NEAR(Last(player, static_cast<std::size_t>(MusicPlayer::kDuckAttack * kRate) + 1), 0.025f, 1e-4f);
    player.SetDuck(1.0f);
    EXPECT_LT(Last(player, 300), 0.09f) << "the duck comes back slowly";
    EXPECT_NEAR(Last(player, 400), 0.1f, 1e-5f);
    player.SetVolume(0.5f);
    EXPECT_NEAR(Last(player, 60), 0.05f, 1e-5f);

    player.SetPaused(true);
    Render(player, 40);
    const std::size_t held = player.position();
    const std::vector<float> paused = Render(player, 500);
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(player.position(), held) << "nothing moves while paused";
    player.SetPaused(false);
    EXPECT_NEAR(Last(player, 40), 0.05f, 1e-5f);
}

// The music off costs nothing: silence, and the theme waits where it was.
TEST(MusicPlayer, AtVolumeZeroTheMusicIsOffAndStandsStill) {
    MusicPlayer player(kRate);
    player.Play(Levels("levels", 1), 0.0f);
    player.SetVolume(0.0f);
    Render(player, 60);
    const std::size_t at = player.position();
    const std::vector<float> off = Render(player, 2000);
    EXPECT_TRUE(std::all_of(off.begin(), off.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(player.position(), at);
}

TEST(MusicPlayer, AStingStartsOnTheBeatAndTheThemeDipsUnderIt) {
    MusicPlayer player(kRate);
    player.Play(Levels("levels", 1), 0.0f);
    Render(player, 120);
    player.PlaySting(std::make_shared<AudioClip>("sting", kRate, std::vector<float>(300, 0.5f)), 0.2f);
    EXPECT_NEAR(Last(player, 79), 0.1f, 1e-6f) << "waits for the beat at 200";
    EXPECT_NEAR(Last(player, 100), 0.5f + 0.1f * 0.2f, 1e-4f);
    EXPECT_NEAR(Last(player, 300), 0.1f, 1e-4f) << "played once, the theme back up";
    EXPECT_FALSE(player.stingPlaying());
    player.PlaySting(std::make_shared<AudioClip>("wrong rate", 22050, std::vector<float>(10, 0.5f)), 0.2f);
    EXPECT_FALSE(player.stingPlaying());
}

TEST(MusicPlayer, ATrackAtAnotherRateIsRefused) {
    MusicPlayer player(kRate);
    player.Play(std::make_shared<MusicTrack>("fast", 44100, std::vector<std::vector<float>>{{0.5f, 0.5f}}, 0, 2, 1),
                0.0f);
    EXPECT_EQ(player.trackName(), "");
    EXPECT_EQ(player.deckCount(), 0u);
}

// The world's audio system carries the settings to the music each frame:
// the music volume to the player, the player's master volume (but not the
// fades' volume, so the music can crossfade through a scene change) to the
// device's stream.
TEST(MusicPlayer, TheAudioSystemHandsTheVolumesToTheMusicAndItsStream) {
    World world;
    AudioSystem& audio = AudioSystem::Install(world, true);
    auto& device = dynamic_cast<NullAudioDevice&>(audio.device());
    EXPECT_EQ(device.stream().get(), &audio.music());
    AudioListener::SetMusicVolume(0.4f);
    AudioListener::SetPlayerVolume(0.5f);
    AudioListener::SetVolume(0.0f);
    world.Frame(0.016f);
    EXPECT_FLOAT_EQ(audio.music().volume(), 0.4f);
    EXPECT_FLOAT_EQ(device.streamGain(), 0.5f);
    EXPECT_FLOAT_EQ(device.masterGain(), 0.0f);
    AudioListener::SetVolume(0.8f);
    world.Frame(0.016f);
    EXPECT_FLOAT_EQ(device.masterGain(), 0.4f) << "the fades' volume times the player's";
    AudioListener::SetMusicVolume(1.0f);
    AudioListener::SetPlayerVolume(1.0f);
    AudioListener::SetVolume(1.0f);
}

TEST(MusicPlayer, FoldingATailCarriesWhatRingsOverTheSeamIntoTheLoopsStart) {
    Synth synth(1000);
    Synth::Voice v;
    v.start = 0.9f;     // a note that starts 100 samples before the end...
    v.duration = 0.3f;  // ...and rings 200 more
    v.gain = 0.5f;
    v.fromHz = v.toHz = 50.0f;
    synth.Add(v);
    const std::vector<float> before = synth.samples();
    synth.FoldTail(0, 1000);
    ASSERT_EQ(synth.samples().size(), 1000u);
    for (std::size_t i = 0; i < 200; ++i) ASSERT_FLOAT_EQ(synth.samples()[i], before[1000 + i]);
    Synth shortOne(1000);
    shortOne.FoldTail(0, 500);
    EXPECT_EQ(shortOne.samples().size(), 500u) << "padded to the loop";
}
