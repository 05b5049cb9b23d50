/*
 * Gives each entry of a manager's sound list an audio source, then finds entries by name to play,
 * stop or adjust them. Volumes pass through effectsVolume_ on their way to a source, so set it
 * before creating the sources.
 */
#include "game/audio/SoundList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// The sources are components of the owner; the list keeps only handles to them.
void SoundList::CreateSources(std::vector<Sound>& sounds, eng::GameObject& owner) {
    for (Sound& s : sounds) {
        eng::AudioSource& source = owner.AddComponent<eng::AudioSource>();
        source.SetClip(s.clip);
        source.SetVolume(s.volume * effectsVolume_);
        source.SetPitch(s.pitch);
        source.SetLoop(s.loop);
        s.source = &source;
    }
}

// Limits the volume to 0 to 1; a NaN fails the comparison and becomes 0. Sources that already
// exist keep their level.
void SoundList::SetEffectsVolume(float volume) { effectsVolume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }

void SoundList::Play(std::vector<Sound>& sounds, const std::string& name) {
    if (eng::AudioSource* s = SourceOf(sounds, name, "Sound toPlay: ")) s->Play();
}

void SoundList::Stop(std::vector<Sound>& sounds, const std::string& name) {
    if (eng::AudioSource* s = SourceOf(sounds, name, "Sound to Stop: ")) s->Stop();
}

bool SoundList::IsPlayingTheClip(std::vector<Sound>& sounds, const std::string& name) {
    eng::AudioSource* s = SourceOf(sounds, name, "Sound is Playing: ");
    return s && s->isPlaying();
}

void SoundList::NewPitchValue(std::vector<Sound>& sounds, const std::string& name, float newPitchValue) {
    if (eng::AudioSource* s = SourceOf(sounds, name, "Sound: ")) s->SetPitch(newPitchValue);
}

// Takes the volume before scaling: 0.8 with an effects volume of 0.5 sets 0.4. The entry's own
// volume stays unchanged.
void SoundList::NewVolumeValue(std::vector<Sound>& sounds, const std::string& name, float newVolumeValue) {
    if (eng::AudioSource* s = SourceOf(sounds, name, "Sound: ")) s->SetVolume(newVolumeValue * effectsVolume_);
}

// The first entry of that name wins. An unknown name logs a warning and gives null, which callers
// must test.
eng::AudioSource* SoundList::SourceOf(std::vector<Sound>& sounds, const std::string& name, const char* warningPrefix) {
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    if (it == sounds.end()) {
        eng::Log::Warning(warningPrefix + name + " not found!");
        return nullptr;
    }
    // A found entry without a live source (its manager never made one) is
    // silent rather than a crash.
    return it->source.get();
}
