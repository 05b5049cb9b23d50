/*
 * Forwards each operation to SoundList on this component's own `sounds`, where the name lookup and
 * the warning for an unknown name live. Awake has to run before anything is played, because it
 * gives the entries their sources; until then a known name is found but stays silent.
 */
#include "game/audio/AudioManager.h"

#include "game/audio/SoundList.h"

void AudioManager::Awake() { SoundList::CreateSources(sounds, gameObject()); }

void AudioManager::Play(const std::string& name) { SoundList::Play(sounds, name); }

void AudioManager::Stop(const std::string& name) { SoundList::Stop(sounds, name); }

void AudioManager::Play(const eng::Handle<AudioManager>& list, const std::string& name) {
    // `sounds` here is the manager itself, not its vector; the one-argument call picks the member
    // overload.
    if (AudioManager* sounds = list.get()) sounds->Play(name);
}

void AudioManager::Stop(const eng::Handle<AudioManager>& list, const std::string& name) {
    if (AudioManager* sounds = list.get()) sounds->Stop(name);
}

bool AudioManager::IsPlayingTheClip(const std::string& name) { return SoundList::IsPlayingTheClip(sounds, name); }

void AudioManager::NewPitchValue(const std::string& name, float newPitchValue) {
    SoundList::NewPitchValue(sounds, name, newPitchValue);
}

void AudioManager::NewVolumeValue(const std::string& name, float newVolumeValue) {
    SoundList::NewVolumeValue(sounds, name, newVolumeValue);
}
