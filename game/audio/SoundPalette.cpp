/*
 * Builds the game's sound clips from short recipes, functions that add voices (tones, chimes,
 * filtered noise) to a Synth. Clip answers from a cache of finished clips. On a miss it finds the
 * name in the Recipes table and Make runs that recipe on a fresh synth, brings the mix to a common
 * peak and builds the clip. The helpers at the top are shared building blocks, so changing one
 * alters each recipe that uses it. The cache is a plain static map without a lock, so calls to
 * Clip must not overlap on different threads.
 */
#include "game/audio/SoundPalette.h"

#include <functional>
#include <map>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace {

using Synth = eng::Synth;
using Voice = Synth::Voice;
using Wave = Synth::Wave;
using FilterType = Synth::Filter::Type;

// Notes of the palette, in Hz.
constexpr float C4 = 261.63f, E4 = 329.63f, G4 = 392.00f;
constexpr float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f;
constexpr float C6 = 1046.50f, D6 = 1174.66f, E6 = 1318.51f, G6 = 1567.98f, B6 = 1975.53f, C7 = 2093.00f;

// Every clip peaks here, leaving headroom for several sounds at once.
constexpr float kPeak = 0.9f;

// A bell-like tone: a sine whose harmonic shimmer fades with it.
Voice Chime(float start, float hz, float duration, float gain, float decay = 0.15f) {
    // Equal fromHz and toHz hold the pitch steady. The wave is left at the Voice default, since
    // this voice does not go through Tone.
    Voice v;
    v.start = start;
    v.duration = duration;
    v.fromHz = v.toHz = hz;
    v.gain = gain;
    v.envelope = {0.002f, decay, 0.05f};
    v.fmRatio = 2.0f;
    v.fmIndex = 1.1f;
    return v;
}

// A pointer to a static Synth function. Calls through a pointer cannot use default arguments, so
// each recipe spells out the full list, envelope included.
constexpr auto Tone = &Synth::Tone;
// Noise through a swept filter: whooshes, blasts, splashes.
constexpr auto Noise = &Synth::FilteredNoise;

// A wooden tick: a short high tone with a click of filtered noise.
void Tick(Synth& s, float at, float hz, float gain) {
    // The pitch sags by 3% and the click sits an octave above: a 1600 Hz tick ends at 1552 Hz,
    // with its noise centred on 3200 Hz.
    s.Add(Tone(Wave::Sine, at, 0.06f, hz, hz * 0.97f, gain, {0.001f, 0.012f, 0.01f}));
    s.Add(Noise(at, 0.03f, FilterType::BandPass, hz * 2.0f, hz * 2.0f, 2.0f, gain * 0.6f, {0.001f, 0.006f, 0.01f}));
}

// A rising whoosh of filtered noise with a soft tone under it.
void Whoosh(Synth& s, float duration, float fromHz, float toHz, float toneFrom, float toneTo) {
    // The arguments set the direction: Smash Init passes 3500 to 400 Hz and so falls. The tone
    // stops at 80% of the duration, 0.28 s of a 0.35 s jump, leaving the noise to finish alone.
    s.Add(Noise(0.0f, duration, FilterType::BandPass, fromHz, toHz, 1.8f, 1.0f, {0.06f, 0.0f, duration * 0.5f}));
    s.Add(Tone(Wave::Sine, 0.0f, duration * 0.8f, toneFrom, toneTo, 0.25f, {0.02f, 0.1f, 0.1f}));
}

// A low thud: a falling sine with a puff of low noise.
void Thud(Synth& s, float at, float fromHz, float toHz, float decay, float gain) {
    // Both lengths follow from decay, so one number scales the whole thud: 0.15 gives 0.6 s of
    // sine and 0.45 s of noise, whose own decay is 0.09 s.
    s.Add(Tone(Wave::Sine, at, decay * 4.0f, fromHz, toHz, gain, {0.002f, decay, 0.05f}));
    s.Add(Noise(at, decay * 3.0f, FilterType::LowPass, 1500.0f, 120.0f, 0.7f, gain * 0.6f,
                {0.002f, decay * 0.6f, 0.05f}));
}

// A refusal buzz: a low square, softened by a low-pass filter.
Voice Buzz(float start, float duration, float fromHz, float toHz) {
    // Tone takes no filter, so it is set on the returned voice. The cutoff slides from 1100 to 700
    // Hz, dulling the buzz as it goes on.
    Voice v = Tone(Wave::Square, start, duration, fromHz, toHz, 0.5f, {0.01f, 0.0f, 0.05f});
    v.filter = {FilterType::LowPass, 1100.0f, 700.0f, 0.8f};
    return v;
}

// Starts each note `spacing` seconds after the one before. Callers keep spacing below duration so
// that notes ring into each other. The run lasts (notes - 1) * spacing + duration: five notes at
// 0.055 and 0.45 take 0.67 s.
void Arpeggio(Synth& s, std::initializer_list<float> notes, float spacing, float duration, float gain) {
    float at = 0.0f;
    for (float hz : notes) {
        s.Add(Chime(at, hz, duration, gain));
        at += spacing;
    }
}

// The second note starts at 0.06 s, before the first ends at 0.09 s, so the two join without a
// gap.
void SoftCoin(Synth& s) {
    s.Add(Chime(0.0f, E6, 0.09f, 0.5f, 0.05f));
    s.Add(Chime(0.06f, B6, 0.28f, 0.6f, 0.09f));
}

void HardCoin(Synth& s) {
    Arpeggio(s, {G5, C6, E6, G6, C7}, 0.055f, 0.45f, 0.45f);
    // Enters at 0.25 s, just after the last note starts at 0.22 s, an octave above it (4186 Hz),
    // and outlasts the run slightly: 0.70 s against 0.67 s.
    Voice sparkle = Tone(Wave::Sine, 0.25f, 0.45f, C7 * 2.0f, C7 * 2.0f, 0.15f, {0.02f, 0.15f, 0.15f});
    sparkle.tremoloHz = 18.0f;
    sparkle.tremoloDepth = 0.8f;
    s.Add(sparkle);
}

void SeriesStart(Synth& s) {
    Arpeggio(s, {C5, E5, G5}, 0.08f, 0.35f, 0.5f);
    s.Add(Tone(Wave::Triangle, 0.0f, 0.45f, C4, C4, 0.2f, {0.01f, 0.2f, 0.1f}));
}

// Begins on G5, the note SeriesStart's run ends on, so the two sounds continue one climb.
void SeriesTier(Synth& s) {
    Arpeggio(s, {G5, C6, E6, G6}, 0.07f, 0.4f, 0.45f);
    s.Add(Tone(Wave::Sine, 0.0f, 0.3f, 800.0f, 2400.0f, 0.12f, {0.02f, 0.0f, 0.1f}));
}

void Fanfare(Synth& s) {
    Arpeggio(s, {C5, E5, G5}, 0.09f, 0.3f, 0.4f);
    // The chord enters at 0.3 s while the run's last note, started at 0.18 s, still has until 0.48
    // s. Its longer decay of 0.35 lets it ring past the run.
    for (float hz : {C6, E6, G6}) s.Add(Chime(0.3f, hz, 0.8f, 0.3f, 0.35f));
    s.Add(Tone(Wave::Triangle, 0.3f, 0.8f, C4, C4, 0.3f, {0.01f, 0.4f, 0.2f}));
}

void Refusal(Synth& s) {
    s.Add(Buzz(0.0f, 0.22f, 220.0f, 220.0f));
    // Starts 0.04 s after the first buzz ends, so two separate pulses are heard, the second lower
    // and sagging.
    s.Add(Buzz(0.26f, 0.34f, 165.0f, 147.0f));
}

// Two short pulses of the same low note: "no" in the garage.
void GarageRefusal(Synth& s) {
    s.Add(Buzz(0.0f, 0.14f, 146.83f, 146.83f));
    s.Add(Buzz(0.19f, 0.22f, 146.83f, 138.59f));
}

// The tock's last voice ends at 0.56 s. Resizing to a full second puts the next tick 0.5 s after
// the tock when the clip repeats, which keeps the beat even.
void ClockLoop(Synth& s, float tick, float tock) {
    Tick(s, 0.0f, tick, 0.6f);
    Tick(s, 0.5f, tock, 0.5f);
    s.Resize(1.0f);
}

// Two tones a fifth apart pulse at 5 Hz, eight times in 1.6 s. The faint 1760 Hz tone, two octaves
// above the lower one, starts later and ends earlier, inside their swell.
void EntryIdle(Synth& s) {
    for (float hz : {440.0f, 659.26f}) {
        Voice pad = Tone(Wave::Sine, 0.0f, 1.6f, hz, hz, 0.3f, {0.35f, 0.0f, 0.6f});
        pad.tremoloHz = 5.0f;
        pad.tremoloDepth = 0.4f;
        s.Add(pad);
    }
    s.Add(Tone(Wave::Sine, 0.2f, 1.2f, 1760.0f, 1760.0f, 0.05f, {0.3f, 0.0f, 0.5f}));
}

void EntryTaken(Synth& s) {
    s.Add(Noise(0.0f, 0.7f, FilterType::BandPass, 3000.0f, 300.0f, 1.2f, 0.8f, {0.003f, 0.2f, 0.2f}));
    Thud(s, 0.0f, 200.0f, 60.0f, 0.1f, 0.6f);
    // Rises while the noise falls, and starting at 0.1 s for 0.6 s it ends together with it at 0.7
    // s.
    s.Add(Tone(Wave::Sine, 0.1f, 0.6f, C6, G6, 0.2f, {0.02f, 0.2f, 0.2f}));
}

// Three layers start together, each in its own range: a mid crack, a brief high splinter and a low
// knock.
void BoxBreak(Synth& s) {
    s.Add(Noise(0.0f, 0.3f, FilterType::BandPass, 1800.0f, 900.0f, 1.2f, 1.0f, {0.001f, 0.06f, 0.05f}));
    s.Add(Noise(0.0f, 0.15f, FilterType::HighPass, 4000.0f, 4000.0f, 0.7f, 0.4f, {0.001f, 0.03f, 0.03f}));
    s.Add(Tone(Wave::Triangle, 0.0f, 0.2f, 180.0f, 90.0f, 0.5f, {0.001f, 0.05f, 0.05f}));
}

// A spanner's clank, then two rising notes: a part, not a coin.
void CarPart(Synth& s) {
    s.Add(Noise(0.0f, 0.12f, FilterType::BandPass, 3200.0f, 2600.0f, 6.0f, 0.6f, {0.001f, 0.04f, 0.05f}));
    s.Add(Tone(Wave::Square, 0.0f, 0.1f, 620.0f, 600.0f, 0.25f, {0.001f, 0.03f, 0.05f}));
    // The first note starts exactly when the square clank ends, at 0.1 s.
    s.Add(Chime(0.1f, G5, 0.35f, 0.35f));
    s.Add(Chime(0.2f, D6, 0.45f, 0.4f));
}

void Explosion(Synth& s) {
    s.Add(Noise(0.0f, 1.2f, FilterType::LowPass, 3000.0f, 120.0f, 0.8f, 1.0f, {0.002f, 0.35f, 0.3f}));
    s.Add(Tone(Wave::Sine, 0.0f, 1.0f, 90.0f, 35.0f, 0.8f, {0.002f, 0.3f, 0.2f}));
    s.Add(Noise(0.05f, 0.5f, FilterType::BandPass, 2500.0f, 800.0f, 3.0f, 0.3f, {0.01f, 0.12f, 0.1f}));
}

// The second sweep starts at 0.2 s, before the first ends at 0.28 s, and from the 2600 Hz the
// first is reaching, so up and down blend into one turn.
void Flip(Synth& s) {
    s.Add(Noise(0.0f, 0.28f, FilterType::BandPass, 600.0f, 2600.0f, 2.0f, 1.0f, {0.05f, 0.0f, 0.1f}));
    s.Add(Noise(0.2f, 0.3f, FilterType::BandPass, 2600.0f, 700.0f, 2.0f, 1.0f, {0.05f, 0.0f, 0.15f}));
}

void SmashEnd(Synth& s) {
    Thud(s, 0.0f, 110.0f, 40.0f, 0.15f, 1.0f);
    s.Add(Tone(Wave::Triangle, 0.0f, 0.4f, 60.0f, 45.0f, 0.4f, {0.002f, 0.12f, 0.1f}));
}

void RocketImpulse(Synth& s) {
    s.Add(Noise(0.0f, 0.7f, FilterType::LowPass, 6000.0f, 500.0f, 0.7f, 1.0f, {0.002f, 0.2f, 0.2f}));
    s.Add(Noise(0.0f, 0.5f, FilterType::BandPass, 1200.0f, 300.0f, 1.5f, 0.5f, {0.002f, 0.15f, 0.1f}));
    s.Add(Tone(Wave::Sine, 0.0f, 0.5f, 180.0f, 70.0f, 0.5f, {0.002f, 0.15f, 0.1f}));
}

// Each voice keeps one frequency for the full 1.2 s, because a sweep would jump back at the loop
// point. The 55 Hz saw makes 66 whole cycles in that time and the tremolo 15.
void RocketLoop(Synth& s) {
    s.Add(Noise(0.0f, 1.2f, FilterType::LowPass, 900.0f, 900.0f, 0.9f, 0.8f, {0.003f, 0.0f, 0.003f}));
    Voice hiss = Noise(0.0f, 1.2f, FilterType::BandPass, 2400.0f, 2400.0f, 3.0f, 0.3f, {0.003f, 0.0f, 0.003f});
    hiss.tremoloHz = 12.5f;
    hiss.tremoloDepth = 0.3f;
    s.Add(hiss);
    Voice rumble = Tone(Wave::Saw, 0.0f, 1.2f, 55.0f, 55.0f, 0.25f, {0.003f, 0.0f, 0.003f});
    rumble.filter = {FilterType::LowPass, 300.0f, 300.0f, 0.7f};
    s.Add(rumble);
    // Comes after the last Add, as it works on the finished mix.
    s.MakeLoop(0.2f);
}

// A steady motor drone to be pitched with the engine's speed: a saw and
// its fifth through a low-pass, with a slight firing flutter.
void EngineHum(Synth& s) {
    for (float hz : {70.0f, 105.0f}) {
        // The 70 Hz saw gets gain 0.6 and its fifth at 105 Hz gets 0.3. They make 84 and 126 whole
        // cycles in 1.2 s; keep such whole counts when retuning a loop.
        Voice v = Tone(Wave::Saw, 0.0f, 1.2f, hz, hz, hz < 100.0f ? 0.6f : 0.3f, {0.003f, 0.0f, 0.003f});
        v.filter = {FilterType::LowPass, 500.0f, 500.0f, 0.9f};
        v.tremoloHz = 17.5f;
        v.tremoloDepth = 0.25f;
        s.Add(v);
    }
    s.MakeLoop(0.2f);
}

void CameraChange(Synth& s) {
    s.Add(Noise(0.0f, 0.18f, FilterType::BandPass, 4000.0f, 1500.0f, 1.5f, 0.6f, {0.01f, 0.05f, 0.05f}));
    s.Add(Tone(Wave::Sine, 0.0f, 0.12f, 1400.0f, 1100.0f, 0.3f, {0.002f, 0.04f, 0.03f}));
}

void GarageWelcome(Synth& s) {
    Arpeggio(s, {C5, G5, E6}, 0.12f, 0.7f, 0.45f);
    // A soft C major chord held until 1.4 s, under a run that is over by 0.94 s.
    for (float hz : {C4, E4, G4}) s.Add(Tone(Wave::Triangle, 0.0f, 1.4f, hz, hz, 0.15f, {0.2f, 0.6f, 0.3f}));
}

void Confirm(Synth& s) {
    s.Add(Chime(0.0f, G5, 0.2f, 0.5f, 0.08f));
    s.Add(Chime(0.08f, C6, 0.32f, 0.6f, 0.12f));
}

// The glide climbs a fifth to 1320 Hz, practically E6, the pitch of the chime laid over it.
void MenuBlip(Synth& s) {
    s.Add(Tone(Wave::Sine, 0.0f, 0.12f, 880.0f, 1320.0f, 0.4f, {0.003f, 0.05f, 0.03f}));
    s.Add(Chime(0.04f, E6, 0.16f, 0.2f, 0.05f));
}

void Correct(Synth& s) {
    Arpeggio(s, {C5, E5, G5, C6}, 0.07f, 0.35f, 0.45f);
    s.Add(Tone(Wave::Triangle, 0.0f, 0.6f, C5, C5, 0.15f, {0.01f, 0.25f, 0.15f}));
}

void Wrong(Synth& s) {
    s.Add(Buzz(0.0f, 0.22f, E4, E4));
    // Sags by 6%, from about 262 to 246 Hz.
    s.Add(Buzz(0.25f, 0.3f, C4, C4 * 0.94f));
}

// Each bubble is pitched by its start time, so later ones are higher: the one at 0.15 s glides
// from 720 to 1320 Hz, the one at 0.46 s from 968 to 1568 Hz.
void Splash(Synth& s) {
    s.Add(Noise(0.0f, 0.9f, FilterType::LowPass, 5000.0f, 400.0f, 0.7f, 1.0f, {0.01f, 0.25f, 0.2f}));
    s.Add(Noise(0.0f, 0.3f, FilterType::BandPass, 1500.0f, 900.0f, 1.0f, 0.4f, {0.005f, 0.1f, 0.05f}));
    // Bubbles: short upward blips scattered after the hit.
    for (float at : {0.15f, 0.24f, 0.33f, 0.46f})
        s.Add(Tone(Wave::Sine, at, 0.05f, 600.0f + at * 800.0f, 1200.0f + at * 800.0f, 0.15f, {0.003f, 0.015f, 0.01f}));
}

void DomeImpact(Synth& s) {
    Thud(s, 0.0f, 70.0f, 40.0f, 0.3f, 0.9f);
    Voice ring = Tone(Wave::Sine, 0.0f, 1.2f, 330.0f, 330.0f, 0.35f, {0.002f, 0.45f, 0.3f});
    // A modulator ratio that is not a whole number gives partials off the harmonic series, which
    // rings like struck metal; Chime's ratio of 2 stays harmonic.
    ring.fmRatio = 1.41f;
    ring.fmIndex = 3.0f;
    s.Add(ring);
}

using Recipe = std::function<void(Synth&)>;

// Keys are matched exactly, so their spelling has to agree with the names callers ask for. A
// repeated key would silently keep only one of its entries. Helpers that take more than the synth
// are wrapped in lambdas to fit Recipe.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        // Action phase.
        {"Camera Change", CameraChange},
        {"Hard Currency Collected", HardCoin},
        {"Soft Currency Collected", SoftCoin},
        {"ScFarmingInit", SeriesStart},
        {"Soft Currency Clock", [](Synth& s) { ClockLoop(s, 1600.0f, 1200.0f); }},
        {"ScFarmingCicle", SeriesTier},
        {"ScFarmingAd", Fanfare},
        {"Serie No Completed", Refusal},
        {"Minigame Clock", [](Synth& s) { ClockLoop(s, 2400.0f, 1900.0f); }},
        {"Entry Point Idle", EntryIdle},
        {"Entry Point Explotion", EntryTaken},
        {"BoxBreaking", BoxBreak},
        {"Car Part Collected", CarPart},
        {"Explotion", Explosion},
        {"Jump First", [](Synth& s) { Whoosh(s, 0.35f, 500.0f, 2200.0f, 300.0f, 520.0f); }},
        {"Jump Second", [](Synth& s) { Whoosh(s, 0.35f, 800.0f, 3500.0f, 450.0f, 800.0f); }},
        {"Flip", Flip},
        {"Smash Init", [](Synth& s) { Whoosh(s, 0.45f, 3500.0f, 400.0f, 900.0f, 200.0f); }},
        {"Smash End", SmashEnd},
        {"Rocket Impulse", RocketImpulse},
        {"Rocket Continuous", RocketLoop},
        // Garage.
        {"7", GarageWelcome},
        {"3", Confirm},
        {"2", GarageRefusal},
        {"1", MenuBlip},
        // Start-up.
        {"correct", Correct},
        {"wrong", Wrong},
        // Clips that effects play on sources of their own.
        {"Splash", Splash},
        {"Dome Impact", DomeImpact},
        {"Engine Hum", EngineHum},
    };
    return recipes;
}

std::shared_ptr<const eng::AudioClip> Make(const std::string& name, const Recipe& recipe) {
    Synth synth;
    recipe(synth);
    // Runs after the whole recipe, so gains inside a recipe only balance its voices against each
    // other; doubling them all would not make the clip louder.
    synth.Normalize(kPeak);
    return synth.Build(name);
}

}  // namespace

std::shared_ptr<const eng::AudioClip> SoundPalette::Clip(const std::string& name) {
    // Holds a reference to each clip for the rest of the run. Unknown names are not stored, so
    // each request for one warns again.
    static std::map<std::string, std::shared_ptr<const eng::AudioClip>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    const auto& recipes = Recipes();
    auto recipe = recipes.find(name);
    if (recipe == recipes.end()) {
        eng::Log::Warning("No sound recipe named " + name);
        return nullptr;
    }
    // The right side is evaluated first, so a recipe that throws leaves no null entry behind in
    // the cache.
    return made[name] = Make(name, recipe->second);
}

// The order is the map's, by character code: "1" comes before "BoxBreaking", and "correct" after
// the capitals. No clip is built here.
std::vector<std::string> SoundPalette::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}
