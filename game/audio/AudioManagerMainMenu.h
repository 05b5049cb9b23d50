#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/audio/Sound.h"

// The garage's sound list: confirmations, refusals and the garage's own
// opening sound "7", which it plays as it starts.
class AudioManagerMainMenu : public eng::Component {
public:
    AudioManagerMainMenu() = default;
    explicit AudioManagerMainMenu(std::vector<Sound> list) : sounds(std::move(list)) {}

    std::vector<Sound> sounds;

    void Awake() override;
    void Start() override;

    void Play(const std::string& name);
    void Stop(const std::string& name);
    bool IsPlayingTheClip(const std::string& name);
    void NewPitchValue(const std::string& name, float newPitchValue);
    void NewVolumeValue(const std::string& name, float newVolumeValue);
};
