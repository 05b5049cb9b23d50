/*
 * Holds no playback logic: each method passes this component's own list to SoundList, so the
 * lookup by name happens there.
 */
#include "game/audio/AudioManagerMainMenu.h"

#include "game/audio/SoundList.h"

void AudioManagerMainMenu::Awake() { SoundList::CreateSources(sounds, gameObject()); }

// Relies on Awake having run first, since that is where the sounds in the list get their sources.
void AudioManagerMainMenu::Start() { Play("7"); }

void AudioManagerMainMenu::Play(const std::string& name) { SoundList::Play(sounds, name); }

void AudioManagerMainMenu::Stop(const std::string& name) { SoundList::Stop(sounds, name); }

bool AudioManagerMainMenu::IsPlayingTheClip(const std::string& name) {
    return SoundList::IsPlayingTheClip(sounds, name);
}

void AudioManagerMainMenu::NewPitchValue(const std::string& name, float newPitchValue) {
    SoundList::NewPitchValue(sounds, name, newPitchValue);
}

void AudioManagerMainMenu::NewVolumeValue(const std::string& name, float newVolumeValue) {
    SoundList::NewVolumeValue(sounds, name, newVolumeValue);
}
