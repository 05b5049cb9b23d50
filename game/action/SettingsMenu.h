#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class SettingsStore;
class Slider;
class Text;
}  // namespace eng

// The player's settings: master, effects and music volume, fullscreen,
// vsync and the render quality. Every choice is written to the settings
// store at once; the master and music volumes, fullscreen, vsync and
// quality also take effect at once, the effects volume with the next
// scene. A music volume of 0 turns the music off. The page starts from
// what the store holds, so it always shows what the next start will use.
class SettingsMenu : public eng::Component {
public:
    static constexpr const char* kMasterVolume = "masterVolume";
    static constexpr const char* kEffectsVolume = "effectsVolume";
    static constexpr const char* kMusicVolume = "musicVolume";
    static constexpr const char* kFullscreen = "fullscreen";
    static constexpr const char* kVsync = "vsync";
    static constexpr const char* kQuality = "quality";

    // Null: the process's store.
    eng::SettingsStore* store = nullptr;
    eng::Handle<eng::Slider> masterVolumeSlider;
    eng::Handle<eng::Slider> effectsVolumeSlider;
    eng::Handle<eng::Slider> musicVolumeSlider;
    eng::Handle<eng::Text> masterVolumeText;
    eng::Handle<eng::Text> effectsVolumeText;
    eng::Handle<eng::Text> musicVolumeText;
    eng::Handle<eng::Text> fullscreenText;
    eng::Handle<eng::Text> vsyncText;
    eng::Handle<eng::Text> qualityText;
    eng::Handle<eng::Text> languageText;

    void Start() override;

    // The stored choices, with the defaults of a first start.
    float masterVolume() const;
    float effectsVolume() const;
    float musicVolume() const;
    bool fullscreen() const;
    bool vsync() const;
    // "high" or "low"; "" when nothing is stored (the renderer decides).
    std::string quality() const;

    void SetMasterVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    void ToggleFullscreen();
    void ToggleVsync();
    // high -> low -> high; from nothing stored, the other one from what
    // the renderer chose.
    void CycleQuality();
    // English -> Spanish -> English, kept as the settings key "language"
    // and shown at once.
    void CycleLanguage();

    // The volumes a start applies before the first sound.
    static void ApplyAtStart(const eng::SettingsStore& store);

private:
    eng::SettingsStore& Store() const;
    void WireSliders();
    void UpdateLabels();
};
