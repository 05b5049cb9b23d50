/*
 * Makes each note out of a few synthesiser voices added to the caller's Synth. Play finds the
 * instrument's function in one table by name and hands it the note. Pitched instruments shape
 * their voices through Base, which follows the note's length, while drums call the synth directly
 * with lengths of their own. Known reads the same table, so a new instrument needs only a function
 * and a row there.
 */
#include "game/audio/MusicInstruments.h"

#include <functional>
#include <map>

#include "engine/audio/Synth.h"

namespace {

using Synth = eng::Synth;
using Voice = Synth::Voice;
using Wave = Synth::Wave;
using FilterType = Synth::Filter::Type;

// Times are in seconds. Play and the instruments fill it by position, so the order of the fields
// must stay as it is.
struct Note {
    float at;
    float length;
    float hz;
    float gain;
};

// A note of `wave` that rings out its release after it is let go.
Voice Base(Wave wave, const Note& n, Synth::Envelope env) {
    // The release is added to the held length: 0.5 s held with a release of 0.6 s makes a voice of
    // 1.1 s. The pitch is given twice, as start and end, so the note does not glide.
    return Synth::Tone(wave, n.at, n.length + env.release, n.hz, n.hz, n.gain, env);
}

constexpr auto Hit = &Synth::Tone;
constexpr auto NoiseHit = &Synth::FilteredNoise;

// Two saws a few cents apart beat slowly against each other: the width of
// a string section from two voices.
void Pad(Synth& s, const Note& n) {
    // At 440 Hz the saws sound at 438.68 and 441.32, which beat about 2.6 times a second. Each
    // takes half the gain, so together they peak no higher than one full voice.
    for (float detune : {0.997f, 1.003f}) {
        Voice v = Base(Wave::Saw, {n.at, n.length, n.hz * detune, n.gain * 0.5f}, {0.35f, 0.0f, 0.6f});
        v.filter = {FilterType::LowPass, 900.0f, 1400.0f, 0.6f};
        s.Add(v);
    }
}

void Keys(Synth& s, const Note& n) {
    Voice v = Base(Wave::Sine, n, {0.004f, 0.9f, 0.25f});
    // A modulator at the note's own frequency puts the sidebands on whole harmonics, so the tone
    // gets brighter but stays in tune.
    v.fmRatio = 1.0f;
    v.fmIndex = 1.4f;
    s.Add(v);
    s.Add(Base(Wave::Sine, {n.at, n.length, n.hz * 2.0f, n.gain * 0.12f}, {0.002f, 0.3f, 0.2f}));
}

void Pluck(Synth& s, const Note& n) {
    Voice v = Base(Wave::Saw, n, {0.002f, 0.16f, 0.08f});
    v.filter = {FilterType::LowPass, 4200.0f, 700.0f, 1.1f};
    s.Add(v);
}

void Bass(Synth& s, const Note& n) {
    Voice v = Base(Wave::Saw, {n.at, n.length, n.hz, n.gain * 0.55f}, {0.004f, 0.45f, 0.05f});
    v.filter = {FilterType::LowPass, 900.0f, 320.0f, 0.9f};
    s.Add(v);
    // The sine skips the filter and has the note's full gain, so the fundamental holds while the
    // filter darkens the saw.
    s.Add(Base(Wave::Sine, n, {0.004f, 0.0f, 0.06f}));
}

void Lead(Synth& s, const Note& n) {
    Voice v = Base(Wave::Square, {n.at, n.length, n.hz, n.gain * 0.5f}, {0.015f, 1.2f, 0.12f});
    v.filter = {FilterType::LowPass, 2600.0f, 1800.0f, 0.8f};
    v.vibratoHz = 5.5f;
    v.vibratoDepth = 0.006f;
    s.Add(v);
    // Half the frequency is an octave lower; this voice has no vibrato and steadies the square
    // above it.
    s.Add(Base(Wave::Triangle, {n.at, n.length, n.hz * 0.5f, n.gain * 0.3f}, {0.015f, 1.2f, 0.12f}));
}

void Bell(Synth& s, const Note& n) {
    Voice v = Base(Wave::Sine, n, {0.002f, 0.5f, 0.4f});
    // A ratio that is not whole puts the sidebands between the harmonics, which gives the metallic
    // ring: a 400 Hz note gets 1000 and 1800 Hz.
    v.fmRatio = 3.5f;
    v.fmIndex = 1.2f;
    s.Add(v);
}

void Kick(Synth& s, const Note& n) {
    // The fall from 150 to 42 Hz is the thump and the 15 ms of noise below is the click; the
    // note's pitch is not used.
    s.Add(Hit(Wave::Sine, n.at, 0.32f, 150.0f, 42.0f, n.gain, {0.001f, 0.12f, 0.08f}));
    s.Add(
        NoiseHit(n.at, 0.015f, FilterType::LowPass, 3000.0f, 3000.0f, 0.7f, n.gain * 0.25f, {0.001f, 0.004f, 0.005f}));
}

void Snare(Synth& s, const Note& n) {
    s.Add(NoiseHit(n.at, 0.2f, FilterType::BandPass, 2400.0f, 1600.0f, 0.8f, n.gain, {0.001f, 0.06f, 0.05f}));
    s.Add(Hit(Wave::Triangle, n.at, 0.1f, 210.0f, 170.0f, n.gain * 0.6f, {0.001f, 0.04f, 0.03f}));
}

void Clap(Synth& s, const Note& n) {
    // Three bursts 11 ms apart sound like several hands. The test against 0.02 singles out the
    // last one, which rings for 160 ms where the others get 20.
    for (float offset : {0.0f, 0.011f, 0.022f})
        s.Add(NoiseHit(n.at + offset, offset < 0.02f ? 0.02f : 0.16f, FilterType::BandPass, 1300.0f, 1100.0f, 1.4f,
                       n.gain, {0.001f, offset < 0.02f ? 0.006f : 0.05f, 0.02f}));
}

void Hat(Synth& s, const Note& n, float ring) {
    // The voice lasts three times the ring, so "hat" takes 54 ms and "openhat" 360 ms of the same
    // noise.
    s.Add(NoiseHit(n.at, ring * 3.0f, FilterType::HighPass, 7500.0f, 7500.0f, 0.8f, n.gain, {0.001f, ring, 0.02f}));
}

void Shaker(Synth& s, const Note& n) {
    s.Add(NoiseHit(n.at, 0.08f, FilterType::BandPass, 6000.0f, 5000.0f, 1.2f, n.gain, {0.012f, 0.025f, 0.03f}));
}

void Rim(Synth& s, const Note& n) {
    s.Add(Hit(Wave::Triangle, n.at, 0.05f, 1700.0f, 1600.0f, n.gain, {0.001f, 0.012f, 0.01f}));
    s.Add(NoiseHit(n.at, 0.03f, FilterType::BandPass, 3200.0f, 3200.0f, 2.0f, n.gain * 0.5f, {0.001f, 0.008f, 0.01f}));
}

void Tom(Synth& s, const Note& n) {
    // The pitch drops onto the note from half as much again: a 100 Hz tom starts at 150.
    s.Add(Hit(Wave::Sine, n.at, 0.4f, n.hz * 1.5f, n.hz, n.gain, {0.001f, 0.15f, 0.1f}));
}

using Play = std::function<void(Synth&, const Note&)>;

// Never destroyed: a theme may still be rendering on its own thread while
// the program exits.
const std::map<std::string, Play>& Instruments() {
    // Built on the first call, whichever thread makes it; the language guards that initialisation,
    // and afterwards the map is only read, so no lock is needed.
    static const auto* all = new std::map<std::string, Play>{
        {"pad", Pad},
        {"keys", Keys},
        {"pluck", Pluck},
        {"bass", Bass},
        {"lead", Lead},
        {"bell", Bell},
        {"kick", Kick},
        {"snare", Snare},
        {"clap", Clap},
        {"hat", [](Synth& s, const Note& n) { Hat(s, n, 0.018f); }},
        {"openhat", [](Synth& s, const Note& n) { Hat(s, n, 0.12f); }},
        {"shaker", Shaker},
        {"rim", Rim},
        {"tom", Tom},
    };
    return *all;
}

}  // namespace

bool MusicInstruments::Known(const std::string& instrument) { return Instruments().contains(instrument); }

void MusicInstruments::Play(eng::Synth& synth, const std::string& instrument, float seconds, float length, float hz,
                            float gain) {
    // An unknown name adds no voice and reports nothing; Known tells beforehand.
    auto it = Instruments().find(instrument);
    if (it != Instruments().end()) it->second(synth, {seconds, length, hz, gain});
}
