/*
 * Produces the music sample by sample: Render sums the decks, applies dip and duck, adds the
 * sting, then scales by volume and pause. The main-thread calls set targets and flags or rearrange
 * decks under the mutex, which Render holds for a whole block while ramps and positions move.
 * DeckSample calls OnBeat at beat lines, where layer switches take effect and a waiting sting is
 * released for StingSample to start in the same sample.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr float kVolumeRamp = 0.05f;
constexpr float kPauseRamp = 0.03f;
constexpr float kStingDipRamp = 0.05f;

float Unit(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }

// The first beat line at or after `pos`: with beats of 22050 samples, 30000 gives 44100, and 44100
// gives itself.
double NextBeatFrom(std::size_t pos, double beat) { return std::ceil(static_cast<double>(pos) / beat) * beat; }

}  // namespace

// Clamping makes the value land exactly on the target, which still() and the comparisons with 0
// depend on.
float MusicPlayer::Ramp::Next() {
    if (value < target)
        value = std::min(value + step, target);
    else if (value > target)
        value = std::max(value - step, target);
    return value;
}

void MusicPlayer::Ramp::Set(float to, float seconds, int sampleRate) {
    target = to;
    // The step is for the full way from 0 to 1, so a shorter way takes less time: 0.05 s at 44100
    // Hz is 1/2205 per sample, and going from 1 to 0.5 takes 25 ms. Without a duration, a step of
    // 1 arrives in one sample.
    step = seconds > 0.0f ? 1.0f / (seconds * static_cast<float>(sampleRate)) : 1.0f;
}

MusicPlayer::MusicPlayer(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {}

void MusicPlayer::Play(std::shared_ptr<const MusicTrack> track, float seconds) {
    if (track && track->sampleRate() != sampleRate_) {
        Log::Warning("Music " + track->name() + " is at " + std::to_string(track->sampleRate()) +
                     " Hz, the music player at " + std::to_string(sampleRate_) + " Hz; it is not played");
        return;
    }
    std::lock_guard lock(mutex_);
    if (Deck* current = Current(); current && current->track == track) return;
    // Every deck gets target 0 first, and the wanted one is turned up again at the end. A null
    // track therefore leaves them all fading out.
    for (Deck& d : decks_) d.fade.Set(0.0f, seconds, sampleRate_);
    if (!track) return;
    auto back = std::find_if(decks_.begin(), decks_.end(), [&](const Deck& d) { return d.track == track; });
    if (back != decks_.end()) {
        // Still fading out: it turns round where it is, as the last deck.
        Deck deck = std::move(*back);
        decks_.erase(back);
        decks_.push_back(std::move(deck));
    } else {
        Deck deck;
        deck.track = std::move(track);
        deck.layers.resize(deck.track->layerCount());
        if (!deck.layers.empty()) deck.layers[0].on = true;
        decks_.push_back(std::move(deck));
    }
    // A new deck rises from 0, a returning one from its present value: at 0.4 with 2 seconds it
    // needs 1.2 seconds.
    decks_.back().fade.Set(1.0f, seconds, sampleRate_);
}

void MusicPlayer::SetLayer(std::size_t layer, bool on) {
    std::lock_guard lock(mutex_);
    if (Deck* d = Current(); d && layer < d->layers.size()) d->layers[layer].on = on;
}

void MusicPlayer::PlaySting(std::shared_ptr<const AudioClip> sting, float dipTo) {
    if (sting && sting->sampleRate() != sampleRate_) {
        Log::Warning("Sting " + sting->name() + " is not at the music player's rate; it is not played");
        return;
    }
    std::lock_guard lock(mutex_);
    // A null sting gets past here too, and so cancels one still waiting.
    if (sting_.clip && !sting_.waiting) return;
    sting_ = Sting{std::move(sting), 0, true, Unit(dipTo)};
}

void MusicPlayer::SetDuck(float level) {
    std::lock_guard lock(mutex_);
    duckWanted_ = Unit(level);
    // The direction is judged from where the duck is now, not from the last level asked for, so a
    // change in mid-ramp still picks the fitting time.
    duck_.Set(duckWanted_, duckWanted_ < duck_.value ? kDuckAttack : kDuckRelease, sampleRate_);
}

void MusicPlayer::SetVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_.Set(Unit(volume), kVolumeRamp, sampleRate_);
}

void MusicPlayer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    pause_.Set(paused ? 0.0f : 1.0f, kPauseRamp, sampleRate_);
}

std::string MusicPlayer::trackName() const {
    std::lock_guard lock(mutex_);
    const Deck* d = Current();
    return d ? d->track->name() : std::string();
}

bool MusicPlayer::layerOn(std::size_t layer) const {
    std::lock_guard lock(mutex_);
    const Deck* d = Current();
    return d && layer < d->layers.size() && d->layers[layer].on;
}

float MusicPlayer::duck() const {
    std::lock_guard lock(mutex_);
    return duckWanted_;
}

float MusicPlayer::volume() const {
    std::lock_guard lock(mutex_);
    return volume_.target;
}

bool MusicPlayer::paused() const {
    std::lock_guard lock(mutex_);
    return pause_.target == 0.0f;
}

float MusicPlayer::layerGain(std::size_t layer) const {
    std::lock_guard lock(mutex_);
    const Deck* d = Current();
    return d && layer < d->layers.size() ? d->layers[layer].gain.value : 0.0f;
}

std::size_t MusicPlayer::position() const {
    std::lock_guard lock(mutex_);
    const Deck* d = Current();
    return d ? d->pos : 0;
}

bool MusicPlayer::stingPlaying() const {
    std::lock_guard lock(mutex_);
    return sting_.clip && !sting_.waiting;
}

std::size_t MusicPlayer::deckCount() const {
    std::lock_guard lock(mutex_);
    return decks_.size();
}

// Expects the caller to hold the mutex, which is not recursive, so the private helpers must not
// lock it again.
MusicPlayer::Deck* MusicPlayer::Current() {
    // A deck fading out after a Play(null) is no longer current.
    return decks_.empty() || decks_.back().fade.target == 0.0f ? nullptr : &decks_.back();
}

const MusicPlayer::Deck* MusicPlayer::Current() const { return const_cast<MusicPlayer*>(this)->Current(); }

void MusicPlayer::Render(std::span<float> out) {
    std::lock_guard lock(mutex_);
    std::fill(out.begin(), out.end(), 0.0f);
    // Silence needs a ramp that has arrived at 0; until then the mix goes on, so a pause or mute
    // still fades out.
    const bool silent = (pause_.still() && pause_.value == 0.0f) || (volume_.still() && volume_.value == 0.0f);
    if (silent || (decks_.empty() && !sting_.clip)) return;
    const Deck* current = Current();
    for (float& sample : out) {
        float music = 0.0f;
        for (Deck& d : decks_) music += DeckSample(d, &d == current);
        const float dip = stingDip_.Next();
        const float mixed = music * duck_.Next() * dip + StingSample();
        sample = std::clamp(mixed * volume_.Next() * pause_.Next(), -1.0f, 1.0f);
        if (pause_.value == 0.0f) break;  // paused mid-block: hold here
    }
    DropSilentDecks();
}

float MusicPlayer::DeckSample(Deck& deck, bool current) {
    const MusicTrack& track = *deck.track;
    if (deck.pos >= track.loopEnd()) return 0.0f;  // an empty track
    if (!deck.started || deck.pos >= deck.nextBeat) OnBeat(deck, current);
    float sum = 0.0f;
    for (std::size_t l = 0; l < deck.layers.size(); ++l) {
        // Advanced for silent layers as well, or one switched on would never rise from 0.
        const float gain = deck.layers[l].gain.Next();
        if (gain > 0.0f) sum += gain * track.layer(l)[deck.pos];
    }
    if (++deck.pos >= track.loopEnd()) {
        deck.pos = track.loopStart();
        // The jump back leaves the old beat line ahead of the position, so it is worked out anew.
        // A loop start that lies on a beat line fires that beat on the next sample.
        deck.nextBeat = NextBeatFrom(deck.pos, track.beatSamples());
    }
    return sum * deck.fade.Next();
}

void MusicPlayer::OnBeat(Deck& deck, bool current) {
    const double beat = deck.track->beatSamples();
    const float beatSeconds = static_cast<float>(beat) / static_cast<float>(sampleRate_);
    for (Layer& l : deck.layers) {
        // The first beat sets the layers outright: the deck fades in anyway.
        l.gain.Set(l.on ? 1.0f : 0.0f, deck.started ? beatSeconds : 0.0f, sampleRate_);
    }
    deck.started = true;
    // Worked out from the position, so fractional beats keep to their grid: with beats of 100.5
    // samples, the line at 100.5 fires at position 101 and the next one is 201.
    deck.nextBeat = std::floor(static_cast<double>(deck.pos) / beat) * beat + beat;
    if (current && sting_.clip && sting_.waiting) sting_.waiting = false;
}

float MusicPlayer::StingSample() {
    if (!sting_.clip) return 0.0f;
    if (sting_.waiting) {
        if (Current()) return 0.0f;
        sting_.waiting = false;  // no beat to wait for
    }
    const auto samples = sting_.clip->samples();
    if (sting_.pos == 0) stingDip_.Set(sting_.dipTo, kStingDipRamp, sampleRate_);
    if (sting_.pos >= samples.size()) {
        sting_ = Sting{};
        stingDip_.Set(1.0f, kStingDipRamp, sampleRate_);
        return 0.0f;
    }
    return samples[sting_.pos++];
}

void MusicPlayer::DropSilentDecks() {
    // A track faded out for good goes (freed here only if nobody else
    // holds it); one still fading in or out stays.
    auto faded = [](const Deck& d) { return d.fade.still() && d.fade.value == 0.0f && d.fade.target == 0.0f; };
    // Erasing keeps the order of the rest, so the current deck stays last.
    if (std::any_of(decks_.begin(), decks_.end(), faded)) std::erase_if(decks_, faded);
}

}  // namespace eng
