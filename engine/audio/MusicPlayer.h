#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/MusicTrack.h"

namespace eng {

// Mixes the music as it plays: the current track with its layers, the
// track it is crossfading from, a sting over them, the duck under the
// game's jingles, the player's music volume and a pause. It is an
// AudioStream: the output device's thread calls Render, the main thread
// calls the rest. Every change is a ramp, never a jump, so nothing clicks:
// a layer enters or leaves on the next beat line of its track and fades
// over one beat; a sting starts on the next beat line (at once when no
// track plays); the duck goes down in 80 ms and comes back in 600 ms; the
// volume moves over 50 ms, the pause over 30 ms. While paused, or with the
// volume at 0, nothing advances and Render only writes silence. Tracks at
// another sample rate than the player's are refused with a warning.
class MusicPlayer : public AudioStream {
public:
    static constexpr float kDuckAttack = 0.08f;
    static constexpr float kDuckRelease = 0.6f;

    explicit MusicPlayer(int sampleRate = 44100);

    // Crossfades to `track` over `seconds` (the first track fades in over
    // them); its layer 0 starts on, the others off. The track already
    // playing goes on where it is; one still fading out comes back from
    // where it is. Null fades everything out.
    void Play(std::shared_ptr<const MusicTrack> track, float seconds);
    // Layers of the current track; an index it does not have is ignored.
    void SetLayer(std::size_t layer, bool on);
    // Plays `sting` once over the music, which dips to `dipTo` until the
    // sting has played. A new sting replaces one not yet started; one asked
    // for while another plays is dropped.
    void PlaySting(std::shared_ptr<const AudioClip> sting, float dipTo);
    // 1: not ducked.
    void SetDuck(float level);
    // The player's music volume, 0..1.
    void SetVolume(float volume);
    void SetPaused(bool paused);

    // What was asked for.
    std::string trackName() const;
    bool layerOn(std::size_t layer) const;
    float duck() const;
    float volume() const;
    bool paused() const;
    // Where the mix has got to (the current track's).
    float layerGain(std::size_t layer) const;
    std::size_t position() const;
    bool stingPlaying() const;
    std::size_t deckCount() const;

    int sampleRate() const override { return sampleRate_; }
    void Render(std::span<float> out) override;

private:
    // A value that moves toward its target by `step` per sample.
    struct Ramp {
        float value = 0.0f;
        float target = 0.0f;
        float step = 1.0f;
        float Next();
        void Set(float to, float seconds, int sampleRate);
        bool still() const { return value == target; }
    };
    struct Layer {
        Ramp gain;
        bool on = false;
    };
    struct Deck {
        std::shared_ptr<const MusicTrack> track;
        std::vector<Layer> layers;
        Ramp fade;
        std::size_t pos = 0;
        double nextBeat = 0.0;
        bool started = false;
    };
    struct Sting {
        std::shared_ptr<const AudioClip> clip;
        std::size_t pos = 0;
        bool waiting = true;
        float dipTo = 1.0f;
    };

    // One sample of a deck; moves it on, across its beat lines and loop.
    float DeckSample(Deck& deck, bool current);
    void OnBeat(Deck& deck, bool current);
    float StingSample();
    void DropSilentDecks();
    Deck* Current();
    const Deck* Current() const;

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Deck> decks_;  // the current one last
    Sting sting_;
    Ramp stingDip_{1.0f, 1.0f, 1.0f};
    Ramp duck_{1.0f, 1.0f, 1.0f};
    Ramp volume_{1.0f, 1.0f, 1.0f};
    Ramp pause_{1.0f, 1.0f, 1.0f};
    float duckWanted_ = 1.0f;
};

}  // namespace eng
