/*
 * Gives static access to one shared sound list: each operation resolves the instance first, then
 * hands that instance's `sounds` to SoundList. Sources are made in Awake, and only by the copy
 * that stays.
 */
#include "game/audio/AudioManagerStatic.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/SoundList.h"

AudioManagerStatic* AudioManagerStatic::Instance() {
    if (instance) return instance;
    // With no current world the pointer stays null and the error below is logged as well. A failed
    // search is not remembered, so the next call searches and logs again.
    if (eng::World* world = eng::World::current()) instance = world->FindFirst<AudioManagerStatic>();
    if (!instance) eng::Log::Error("No AudioManager found in scene!");
    return instance;
}

void AudioManagerStatic::Awake() {
    PersistentSingleton::Awake();
    // A duplicate leaves before CreateSources, so its object never gets a second set of sources.
    if (isDuplicate()) return;
    SoundList::CreateSources(sounds, gameObject());
}

void AudioManagerStatic::Play(const std::string& name) {
    if (AudioManagerStatic* m = Instance()) SoundList::Play(m->sounds, name);
}

void AudioManagerStatic::Stop(const std::string& name) {
    if (AudioManagerStatic* m = Instance()) SoundList::Stop(m->sounds, name);
}

bool AudioManagerStatic::IsPlayingTheClip(const std::string& name) {
    AudioManagerStatic* m = Instance();
    // A missing instance answers false, just like an idle sound or an unknown name.
    return m && SoundList::IsPlayingTheClip(m->sounds, name);
}

void AudioManagerStatic::NewPitchValue(const std::string& name, float newPitchValue) {
    if (AudioManagerStatic* m = Instance()) SoundList::NewPitchValue(m->sounds, name, newPitchValue);
}

void AudioManagerStatic::NewVolumeValue(const std::string& name, float newVolumeValue) {
    if (AudioManagerStatic* m = Instance()) SoundList::NewVolumeValue(m->sounds, name, newVolumeValue);
}
