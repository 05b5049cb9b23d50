#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Builds short mono sounds in code: voices (an oscillator or noise, a
// pitch glide, an envelope, an optional swept filter, optional frequency
// modulation, vibrato and tremolo) are mixed into one buffer that grows to
// fit them, then normalised and turned into a clip. The same voices and
// seed always give the same samples. Every voice fades in and out over a
// few milliseconds at least, so no voice starts or ends with a click.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    // Attack rises linearly, then the level decays exponentially with time
    // constant `decay` (0: it holds), and the last `release` seconds of the
    // voice fade to silence. Pitch glides are exponential when both ends are
    // positive and linear otherwise.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.0f;
        float release = 0.01f;
    };

    // A state-variable filter whose cutoff glides exponentially from
    // `fromHz` to `toHz` over the voice.
    struct Filter {
        enum class Type { None, LowPass, HighPass, BandPass };
        Type type = Type::None;
        float fromHz = 1000.0f;
        float toHz = 1000.0f;
        float q = 0.707f;
    };

    struct Voice {
        Wave wave = Wave::Sine;
        float start = 0.0f;  // seconds into the sound
        float duration = 0.2f;
        float fromHz = 440.0f;  // pitch glides exponentially to toHz
        float toHz = 440.0f;
        float gain = 0.5f;
        Envelope envelope;
        Filter filter;
        // Phase modulation by a sine at fmRatio times the pitch, its depth
        // following the envelope: bells and metallic tones.
        float fmRatio = 0.0f;
        float fmIndex = 0.0f;
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;  // fraction of the pitch
        float tremoloHz = 0.0f;
        float tremoloDepth = 0.0f;  // 0..1 of the level
    };

    explicit Synth(int sampleRate = 44100, std::uint32_t seed = 1);

    // A voice of `wave` from `start`, its pitch gliding from `fromHz` to
    // `toHz`.
    static Voice Tone(Wave wave, float start, float duration, float fromHz, float toHz, float gain, Envelope envelope);
    // Noise through a filter whose cutoff sweeps from `fromHz` to `toHz`.
    static Voice FilteredNoise(float start, float duration, Filter::Type type, float fromHz, float toHz, float q,
                               float gain, Envelope envelope);

    Synth& Add(const Voice& voice);
    // Sets the length of the sound, cutting it or padding it with silence
    // (a loop whose voices end early still lasts its whole period).
    Synth& Resize(float seconds);
    // Scales the mix so that its largest sample is `peak`.
    Synth& Normalize(float peak);
    // Blends the last `seconds` into the start and drops them, so that the
    // sound repeats without a seam.
    Synth& MakeLoop(float seconds);
    // Adds every sample from `loopEnd` on back onto the loop from
    // `loopStart` and cuts the sound at `loopEnd`: notes that ring over the
    // end of a loop go on into its repeat, as they would in a longer
    // recording, so the seam is not heard. A shorter sound is padded with
    // silence to `loopEnd`.
    Synth& FoldTail(std::size_t loopStart, std::size_t loopEnd);

    std::shared_ptr<AudioClip> Build(std::string name) const;
    const std::vector<float>& samples() const { return mix_; }
    int sampleRate() const { return sampleRate_; }

private:
    float Oscillator(Wave wave, float phase, float step);
    float NextNoise();

    int sampleRate_;
    std::uint32_t noise_;
    std::vector<float> mix_;
};

}  // namespace eng
