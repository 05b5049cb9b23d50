/*
 * Renders voices sample by sample and sums them into one growing mix. Tone and FilteredNoise
 * merely describe a voice; Add renders it through oscillator or phase modulation, filter, tremolo
 * and envelope. The remaining steps reshape the whole mix in the order they are called, so a voice
 * added after Normalize is not scaled by it, and Build turns the result into a clip. Noise voices
 * draw on one shared generator, so the order of adding them changes their samples.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Shortest fade at either end of a voice; shorter edges are heard as clicks.
constexpr float kMinFade = 0.003f;

// Smooths the discontinuities of naive saw and square waves, which would
// otherwise alias into harsh, out-of-tune overtones.
float PolyBlep(float t, float dt) {
    // Just after the wrap the correction runs from -1 up to 0 over one step. With dt 0.01 and t
    // 0.005, t scales to 0.5 and the result is -0.25. A dt of 0 reaches neither division, as t
    // stays within 0 to 1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        // Just before the wrap t scales to -1..0 and the correction climbs from 0 to 1.
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Topology-preserving state-variable filter: stays stable while its cutoff
// sweeps, which whooshes and splashes rely on.
struct SvfState {
    // The filter's memory between samples. Tune leaves it alone, so a sweep changes the
    // coefficients without a jump in the sound.
    float ic1 = 0.0f;
    float ic2 = 0.0f;
    float k = 1.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;

    void Tune(const Synth::Filter& f, float cutoff, float sampleRate) {
        // The tangent below shoots up towards half the sample rate, so the cutoff stops short of
        // it: at 44100 Hz the limit is 19845 Hz.
        cutoff = std::clamp(cutoff, 10.0f, 0.45f * sampleRate);
        const float g = std::tan(std::numbers::pi_v<float> * cutoff / sampleRate);
        // Damping is the inverse of q; the floor avoids a division by zero and holds k to 20 at
        // most.
        k = 1.0f / std::max(f.q, 0.05f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    float Process(Synth::Filter::Type type, float in) {
        const float v3 = in - ic2;
        // v1 is the band-pass output and v2 the low-pass one; the high-pass is what remains of the
        // input without them.
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        switch (type) {
            case Synth::Filter::Type::LowPass: return v2;
            case Synth::Filter::Type::HighPass: return in - k * v1 - v2;
            case Synth::Filter::Type::BandPass: return v1;
            case Synth::Filter::Type::None: break;
        }
        return in;
    }
};

// The fade in over the attack and the fade out over the release.
float Edges(const Synth::Envelope& e, float t, float duration) {
    const float attack = std::max(e.attack, kMinFade);
    const float release = std::max(e.release, kMinFade);
    float level = t < attack ? t / attack : 1.0f;
    const float left = duration - t;
    // Multiplied in, not assigned, so that the fades of a very short voice may overlap. With 0.003
    // s fades, a 0.004 s voice peaks at its middle at 2/3 * 2/3, about 0.44.
    if (left < release) level *= std::max(left, 0.0f) / release;
    return level;
}

}  // namespace

// A xorshift state of 0 would stay 0 for good, so seed 0 acts as seed 1.
Synth::Synth(int sampleRate, std::uint32_t seed) : sampleRate_(std::max(sampleRate, 1)), noise_(seed ? seed : 1) {}

Synth::Voice Synth::Tone(Wave wave, float start, float duration, float fromHz, float toHz, float gain,
                         Envelope envelope) {
    Voice v;
    v.wave = wave;
    v.start = start;
    v.duration = duration;
    v.fromHz = fromHz;
    v.toHz = toHz;
    v.gain = gain;
    v.envelope = envelope;
    return v;
}

Synth::Voice Synth::FilteredNoise(float start, float duration, Filter::Type type, float fromHz, float toHz, float q,
                                  float gain, Envelope envelope) {
    // The oscillator ignores pitch for noise, hence the zeros; the two frequencies go to the
    // filter's cutoff instead.
    Voice v = Tone(Wave::Noise, start, duration, 0.0f, 0.0f, gain, envelope);
    v.filter = {type, fromHz, toHz, q};
    return v;
}

Synth& Synth::Add(const Voice& v) {
    if (v.duration <= 0.0f) return *this;
    const float rate = static_cast<float>(sampleRate_);
    // A negative start is moved to 0 without shortening the voice. Voices of less than one sample
    // leave the mix untouched.
    const auto first = static_cast<std::size_t>(std::max(v.start, 0.0f) * rate);
    const auto count = static_cast<std::size_t>(v.duration * rate);
    if (count == 0) return *this;
    if (mix_.size() < first + count) mix_.resize(first + count, 0.0f);
    // Glides and decays advance by a constant factor per sample; the filter
    // coefficients are refreshed every few samples, which no ear can tell.
    const float n = static_cast<float>(count);
    // A ratio needs both ends above zero; otherwise the pitch moves linearly. From 440 to 880 Hz
    // the exponential glide passes 622 Hz halfway, not 660.
    const bool glide = v.fromHz > 0.0f && v.toHz > 0.0f;
    const float hzStep = glide ? std::pow(v.toHz / v.fromHz, 1.0f / n) : 1.0f;
    const float cutStep = std::pow(std::max(v.filter.toHz, 1.0f) / std::max(v.filter.fromHz, 1.0f), 1.0f / n);
    // After `decay` seconds these factors multiply to 1/e, about 0.37 of the level.
    const float decayStep = v.envelope.decay > 0.0f ? std::exp(-1.0f / (v.envelope.decay * rate)) : 1.0f;
    float hz = v.fromHz;
    float cutoff = std::max(v.filter.fromHz, 1.0f);
    float decay = 1.0f;
    SvfState filter;
    float phase = 0.0f;  // in cycles
    const float attack = std::max(v.envelope.attack, kMinFade);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Also runs at sample 0, which sets the coefficients before the first Process.
        if (i % 16 == 0) filter.Tune(v.filter, cutoff, rate);
        float pitch = glide ? hz : v.fromHz + (v.toHz - v.fromHz) * (static_cast<float>(i) / n);
        if (v.vibratoDepth > 0.0f) pitch *= 1.0f + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
        // Limits the pitch to half the sample rate, and a negative one to a standstill, so that
        // phase stays within one cycle.
        const float step = std::clamp(pitch / rate, 0.0f, 0.5f);
        // The decay waits for the attack to end, so the voice reaches its full level first.
        const float level = Edges(v.envelope, t, v.duration) * (t >= attack ? decay : 1.0f);
        float sample;
        // Phase modulation replaces the oscillator: a voice with fmIndex above 0 ignores its wave.
        if (v.fmIndex > 0.0f) {
            const float modulator = std::sin(kTwoPi * phase * v.fmRatio);
            sample = std::sin(kTwoPi * phase + v.fmIndex * level * modulator);
        } else {
            sample = Oscillator(v.wave, phase, step);
        }
        if (v.filter.type != Filter::Type::None) sample = filter.Process(v.filter.type, sample);
        // Swings the level between 1 and 1 - tremoloDepth, starting at 1: a depth of 0.4 dips to
        // 0.6.
        if (v.tremoloDepth > 0.0f) sample *= 1.0f - v.tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * v.tremoloHz * t));
        // The envelope comes after the filter, so the filter's ringing fades out with the voice.
        mix_[first + i] += v.gain * level * sample;
        phase += step;
        phase -= std::floor(phase);
        hz *= hzStep;
        cutoff *= cutStep;
        if (t >= attack) decay *= decayStep;
    }
    return *this;
}

Synth& Synth::Resize(float seconds) {
    mix_.resize(static_cast<std::size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate_)), 0.0f);
    return *this;
}

Synth& Synth::Normalize(float peak) {
    float current = 0.0f;
    for (float s : mix_) current = std::max(current, std::fabs(s));
    // A silent or empty mix has no peak to divide by and stays as it is.
    if (current > 0.0f)
        for (float& s : mix_) s *= peak / current;
    return *this;
}

Synth& Synth::MakeLoop(float seconds) {
    // At most half the sound, so that head and tail cannot overlap. With 10 samples and n = 2,
    // sample 0 takes old sample 8, sample 1 mixes old 1 and 9 equally, and the sound ends on old
    // sample 7.
    const auto n = std::min(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate_)), mix_.size() / 2);
    if (n == 0) return *this;
    const std::size_t tail = mix_.size() - n;
    // The tail fades out over the head fading in; the new end then runs
    // straight into the old tail's continuation at the start.
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        mix_[i] = mix_[i] * w + mix_[tail + i] * (1.0f - w);
    }
    mix_.resize(tail);
    return *this;
}

Synth& Synth::FoldTail(std::size_t loopStart, std::size_t loopEnd) {
    if (loopStart >= loopEnd) return *this;
    const std::size_t period = loopEnd - loopStart;
    if (mix_.size() < loopEnd) mix_.resize(loopEnd, 0.0f);
    // The modulo lets a tail longer than the loop wrap several times. With loopStart 2 and loopEnd
    // 6, sample 6 lands on 2 and sample 11 on 3.
    for (std::size_t i = loopEnd; i < mix_.size(); ++i) mix_[loopStart + (i - loopEnd) % period] += mix_[i];
    mix_.resize(loopEnd, 0.0f);
    return *this;
}

std::shared_ptr<AudioClip> Synth::Build(std::string name) const {
    return std::make_shared<AudioClip>(std::move(name), sampleRate_, mix_);
}

float Synth::Oscillator(Wave wave, float phase, float step) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        // Runs from -1 at phase 0 to 1 at 0.5 and back; having no jumps, it needs no PolyBlep.
        case Wave::Triangle: return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Saw: return 2.0f * phase - 1.0f - PolyBlep(phase, step);
        case Wave::Square: {
            const float naive = phase < 0.5f ? 1.0f : -1.0f;
            // The phase moved by half a cycle, which puts the falling edge at 0.5 where PolyBlep
            // expects a wrap: 0.505 becomes 0.005.
            const float half = phase + 0.5f - std::floor(phase + 0.5f);
            return naive + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Wave::Noise: return NextNoise();
    }
    return 0.0f;
}

float Synth::NextNoise() {
    // xorshift32: cheap, and the same seed gives the same hiss every build.
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    // Maps the 32-bit range onto -1..1; 2^31 gives 0.
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

}  // namespace eng
