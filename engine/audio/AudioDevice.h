#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

namespace eng {

// An output for sound. A device plays voices: one per audio source, each
// with a clip, gain, pitch and loop flag. Every call is made on the main
// thread. A voice that is not looping stops by itself once its clip has
// played through at its pitch; playing a voice again starts it from the
// beginning. Unknown voice ids are ignored (and read as not playing).
class AudioDevice {
public:
    using VoiceId = std::uint32_t;

    virtual ~AudioDevice() = default;

    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Changing the clip stops the voice.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // A pitch of 2 plays twice as fast, an octave higher; never negative.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLooping(VoiceId voice, bool loop) = 0;
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip of a playing voice, 0 otherwise.
    virtual float Position(VoiceId voice) const = 0;

    // The gain every voice passes through last (the master volume).
    virtual void SetMasterGain(float gain) = 0;
    // Plays `stream` (none: stops the one playing) beside the voices: the
    // device asks it for samples as it plays, from a thread of its own.
    // The master gain does not reach it, the stream gain does, and the
    // pause holds it like the voices.
    virtual void AttachStream(std::shared_ptr<AudioStream> stream) = 0;
    virtual void SetStreamGain(float gain) = 0;
    // Holds every voice where it is, or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    // Called once a frame for housekeeping.
    virtual void Update() {}
    // "null" for the silent device.
    virtual std::string name() const = 0;
};

}  // namespace eng
