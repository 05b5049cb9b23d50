#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace eng {

// Plays one clip at a time on its world's audio device, heard the same
// everywhere (not positional). Play starts the clip from the beginning,
// also when it is already playing; Stop stops it; a clip that does not
// loop stops by itself after its length divided by the pitch, in real
// time. Volume is kept in 0..1 and pitch at 0 or above; a NaN volume and a
// pitch that is not finite are ignored. Disabling the source or its object stops it, and
// Play on a disabled source is refused with a warning. With `playOnAwake`
// (off by default) the source plays each time it becomes enabled.
//
// In a world without an AudioSystem the source plays silently on a null
// device of its own, so its playing state still follows the clip.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip while playing, 0 otherwise.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Binds the source to a device voice on first use, carrying over the
    // properties set before that.
    AudioDevice& Device();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    std::shared_ptr<AudioDevice> device_;
    AudioDevice::VoiceId voice_ = 0;
};

}  // namespace eng
