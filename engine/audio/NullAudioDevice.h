#pragma once

#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace eng {

// The silent device of headless runs and tests. Voices keep the playing
// state a real device would have: a voice plays from the moment of Play
// for the clip's length divided by its pitch, in the real time of the
// clock it reads (so game slow motion does not stretch sounds), and a
// looping voice plays until stopped. Nothing needs to advance it: the
// state is worked out from the clock whenever it is asked for. While paused
// no clip time passes.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(const Clock& clock) : clock_(clock) {}

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    // Nothing is heard, so a voice's gain changes nothing here.
    void SetGain(VoiceId, float) override {}
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void SetMasterGain(float gain) override { masterGain_ = gain; }
    // Nothing is heard, so nothing asks the stream for samples.
    void AttachStream(std::shared_ptr<AudioStream> stream) override { stream_ = std::move(stream); }
    void SetStreamGain(float gain) override { streamGain_ = gain; }
    void SetPaused(bool paused) override;
    std::string name() const override { return "null"; }

    float masterGain() const { return masterGain_; }
    float streamGain() const { return streamGain_; }
    const std::shared_ptr<AudioStream>& stream() const { return stream_; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        // Clip seconds played up to `since`, the real time of the last
        // change of pitch or loop; later progress is (now - since) * pitch.
        double played = 0.0;
        double since = 0.0;
    };

    double Now() const { return clock_.unscaledTime; }
    // Clip seconds played so far, before wrapping a looping voice.
    double Played(const Voice& v) const;
    // Folds the progress so far into `played` before a change of rate.
    void Rebase(Voice& v);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    const Clock& clock_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    float masterGain_ = 1.0f;
    float streamGain_ = 1.0f;
    std::shared_ptr<AudioStream> stream_;
    bool paused_ = false;
};

}  // namespace eng
