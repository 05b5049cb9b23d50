#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/audio/Sound.h"

// The action phase's sound list: the car, the currencies, the minigames and
// the camera play their sounds through it by name.
class AudioManager : public eng::Component {
public:
    AudioManager() = default;
    explicit AudioManager(std::vector<Sound> list) : sounds(std::move(list)) {}

    std::vector<Sound> sounds;

    void Awake() override;

    void Play(const std::string& name);
    void Stop(const std::string& name);
    bool IsPlayingTheClip(const std::string& name);
    void NewPitchValue(const std::string& name, float newPitchValue);
    void NewVolumeValue(const std::string& name, float newVolumeValue);

    // Plays or stops on the list a component was given; without one (a
    // scene or a test that sets no sounds) nothing is heard.
    static void Play(const eng::Handle<AudioManager>& list, const std::string& name);
    static void Stop(const eng::Handle<AudioManager>& list, const std::string& name);
};
