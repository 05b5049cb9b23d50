/*
 * Renders short sounds and measures the samples, with no audio device involved. Pitch is checked
 * by counting zero crossings, noise by comparing seeds, and a loop by the size of the jump where
 * its end meets its start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"

using namespace eng;

namespace {

int RisingZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    // Counts a step from below zero to zero or above, once per cycle of a simple wave. It starts
    // at from + 1 because it looks one sample back.
    for (std::size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return n;
}

}  // namespace

TEST(Synth, TonesHaveTheirPitchAndGlide) {
    Synth::Voice v;
    v.duration = 1.0f;
    for (Synth::Wave wave : {Synth::Wave::Sine, Synth::Wave::Triangle, Synth::Wave::Square, Synth::Wave::Saw}) {
        SCOPED_TRACE(static_cast<int>(wave));
        v.wave = wave;
        v.fromHz = v.toHz = 440.0f;
        Synth steady(44100);
        steady.Add(v);
        EXPECT_NEAR(RisingZeroCrossings(steady.samples(), 0, 44100), 440, 2);

        v.toHz = 880.0f;  // an octave up over the second: the last tenth sits near 880 Hz
        Synth glide(44100);
        glide.Add(v);
        // Samples 39690 to 44100 are the last 0.1 s. The pitch rises exponentially, so the middle
        // of that stretch is 440 * 2^0.95, about 824 Hz, or some 82 crossings.
        EXPECT_NEAR(RisingZeroCrossings(glide.samples(), 39690, 44100), 0.1 * 440 * std::pow(2.0, 0.95), 3);
    }
}

TEST(Synth, NormalisesBuildsAClipAndRepeatsItself) {
    Synth::Voice noise;
    noise.wave = Synth::Wave::Noise;
    noise.duration = 0.5f;
    noise.gain = 3.0f;
    noise.filter = {Synth::Filter::Type::LowPass, 4000.0f, 200.0f, 0.7f};
    // The first two share seed 7 and the third differs only in its seed.
    Synth a(22050, 7), b(22050, 7), c(22050, 8);
    a.Add(noise).Normalize(0.8f);
    b.Add(noise).Normalize(0.8f);
    c.Add(noise).Normalize(0.8f);
    EXPECT_EQ(a.samples(), b.samples()) << "same seed, same sound";
    EXPECT_NE(a.samples(), c.samples());
    const auto clip = a.Build("hiss");
    EXPECT_EQ(clip->name(), "hiss");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_NEAR(clip->Peak(), 0.8f, 1e-6f);
    EXPECT_LT(std::fabs(clip->samples().front()), 0.01f) << "voices fade in";
    EXPECT_LT(std::fabs(clip->samples().back()), 0.01f) << "and out";
}

TEST(Synth, ALoopJoinsItsEndToItsStart) {
    Synth::Voice v;
    v.duration = 1.2f;
    v.fromHz = v.toHz = 100.0f;
    v.envelope = {0.0f, 0.0f, 0.0f};
    Synth s(1000);
    // 1.2 s at 1000 Hz is 1200 samples, and the 0.2 s blend uses up 200, leaving 1000. Since C++17
    // the calls before Resize finish before its argument is evaluated, so it sees the looped
    // length.
    s.Add(v).MakeLoop(0.2f).Resize(s.samples().size() / 1000.0f);
    const auto& x = s.samples();
    ASSERT_EQ(x.size(), 1000u);
    // The step from the last sample back to the first is no larger than a
    // step inside a 100 Hz sine at this rate.
    const float largestStep = 2.0f * std::sin(3.14159265f * 100.0f / 1000.0f) + 1e-3f;
    EXPECT_LE(std::fabs(x.front() - x.back()), largestStep);
}
