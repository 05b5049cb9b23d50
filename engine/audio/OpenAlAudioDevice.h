#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/OpenAlStream.h"

namespace eng {

// Sound output through OpenAL: one buffer per clip (uploaded once, as
// 16-bit mono, and released when the clip is gone), one non-positional
// source per voice, the master gain on each voice's own gain (so that a
// stream, on a source of its own, can stay out of it). Playing
// state is the source's own, so it follows the sound actually heard.
// When the device runs out of sources a voice stays silent and reads as
// not playing.
class OpenAlAudioDevice : public AudioDevice {
public:
    // Opens the named output device (empty: the system default). Returns
    // null and sets `error` when there is no such device or no context.
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName, std::string& error);
    ~OpenAlAudioDevice() override;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLooping(VoiceId voice, bool loop) override;
    void Play(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void SetMasterGain(float gain) override;
    void AttachStream(std::shared_ptr<AudioStream> stream) override;
    void SetStreamGain(float gain) override;
    // Through the device-pause extension; without it sounds go on.
    void SetPaused(bool paused) override;
    void Update() override;
    std::string name() const override { return name_; }

private:
    struct Voice {
        ALuint source = 0;  // 0 when the device had no source to give
        std::shared_ptr<const AudioClip> clip;
        float gain = 1.0f;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    // Frees the buffers of clips nobody holds any more.
    void ReleaseUnusedBuffers();
    ALuint SourceOf(VoiceId voice) const;

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    VoiceId next_ = 1;
    bool warnedNoSource_ = false;
    bool paused_ = false;
    float masterGain_ = 1.0f;
    float streamGain_ = 1.0f;
    // Declared last: its thread ends before the context goes.
    std::unique_ptr<OpenAlStream> stream_;
};

}  // namespace eng
