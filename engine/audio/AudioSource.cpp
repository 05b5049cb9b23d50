/*
 * Keeps the clip, volume, pitch and loop flag as the source's own values and mirrors them to a
 * device voice once there is one. Device() makes that voice, and only an accepted Play reaches it;
 * until then the setters just store, Stop does nothing, and the queries answer not playing and 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

AudioSource::~AudioSource() {
    if (device_) device_->DestroyVoice(voice_);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    if (device_) device_->SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
    // A NaN would pass straight through std::clamp, since its comparisons are all false;
    // infinities do get clamped, to 1 or 0.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) device_->SetGain(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    pitch_ = std::max(pitch, 0.0f);
    if (device_) device_->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (device_) device_->SetLooping(voice_, loop_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio source on " + gameObject().name() + " is disabled; it cannot play");
        return;
    }
    Device().Play(voice_);
}

void AudioSource::Stop() {
    if (device_) device_->Stop(voice_);
}

bool AudioSource::isPlaying() const { return device_ && device_->IsPlaying(voice_); }

float AudioSource::time() const { return device_ ? device_->Position(voice_) : 0.0f; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

AudioDevice& AudioSource::Device() {
    if (device_) return *device_;
    AudioSystem* system = world().GetSystem<AudioSystem>();
    // Sharing ownership keeps the device alive until the destructor has given the voice back, even
    // if the audio system goes first.
    device_ = system ? system->sharedDevice() : std::make_shared<NullAudioDevice>(world().clock());
    voice_ = device_->CreateVoice();
    device_->SetClip(voice_, clip_);
    device_->SetGain(voice_, volume_);
    device_->SetPitch(voice_, pitch_);
    device_->SetLooping(voice_, loop_);
    return *device_;
}

}  // namespace eng
