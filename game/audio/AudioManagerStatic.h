#pragma once

#include <string>
#include <vector>

#include "engine/core/PersistentSingleton.h"
#include "game/audio/Sound.h"

// The start-up scene's sound list, kept for the whole run as one instance.
// Its operations are static so any code can play its sounds without a
// reference; each asks for `Instance()` first and does nothing when there
// is none. A copy met in a later load of the start-up scene removes itself
// before making any source.
class AudioManagerStatic : public eng::PersistentSingleton<AudioManagerStatic> {
public:
    AudioManagerStatic() = default;
    explicit AudioManagerStatic(std::vector<Sound> list) : sounds(std::move(list)) {}

    std::vector<Sound> sounds;

    // The live instance; when none is recorded, the first one in the loaded
    // scenes is recorded, and when there is none at all the error "No
    // AudioManager found in scene!" is logged and null returned.
    static AudioManagerStatic* Instance();

    void Awake() override;

    static void Play(const std::string& name);
    static void Stop(const std::string& name);
    static bool IsPlayingTheClip(const std::string& name);
    static void NewPitchValue(const std::string& name, float newPitchValue);
    static void NewVolumeValue(const std::string& name, float newVolumeValue);
};
