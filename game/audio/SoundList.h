#pragma once

#include <string>
#include <vector>

#include "game/audio/Sound.h"

namespace eng {
class GameObject;
}

// The operations the three sound managers share, on a manager's `sounds`:
// a name finds the first entry with exactly that name (case-sensitive), and
// a name that finds nothing is reported as a warning and otherwise ignored.
class SoundList {
public:
    // Gives every entry, in order, a source of its own on `owner` with the
    // entry's clip, volume, pitch and loop flag.
    static void CreateSources(std::vector<Sound>& sounds, eng::GameObject& owner);

    static void Play(std::vector<Sound>& sounds, const std::string& name);
    static void Stop(std::vector<Sound>& sounds, const std::string& name);
    static bool IsPlayingTheClip(std::vector<Sound>& sounds, const std::string& name);
    static void NewPitchValue(std::vector<Sound>& sounds, const std::string& name, float newPitchValue);
    static void NewVolumeValue(std::vector<Sound>& sounds, const std::string& name, float newVolumeValue);

    // The player's effects volume (0..1), a factor on every entry's volume
    // from the sources made after it is set.
    static void SetEffectsVolume(float volume);
    static float effectsVolume() { return effectsVolume_; }

private:
    // The source of the first entry named `name`, or null with the warning
    // `warningPrefix` + name + " not found!" when there is no such entry.
    static eng::AudioSource* SourceOf(std::vector<Sound>& sounds, const std::string& name, const char* warningPrefix);

    static inline float effectsVolume_ = 1.0f;
};
