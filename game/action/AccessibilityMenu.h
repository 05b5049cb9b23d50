#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class SettingsStore;
class Text;
}  // namespace eng

// The settings' accessibility page: the interface scale, the camera shake
// strength, the high-contrast HUD, the shape cues on pickups and targets,
// and hold or toggle for the rocket and the handbrake. Each button steps
// its option, writes it to the settings store and puts it into effect at
// once (see AccessibilityOptions); the captions show what the store holds.
class AccessibilityMenu : public eng::Component {
public:
    // Null: the process's store.
    eng::SettingsStore* store = nullptr;
    eng::Handle<eng::Text> interfaceScaleText;
    eng::Handle<eng::Text> cameraShakeText;
    eng::Handle<eng::Text> highContrastText;
    eng::Handle<eng::Text> shapeCuesText;
    eng::Handle<eng::Text> rocketText;
    eng::Handle<eng::Text> handbrakeText;

    // Puts the stored interface scale and shake strength into effect: at
    // the start of the program, and on each step of the page.
    static void Apply(const eng::SettingsStore& store);

    void Start() override;

    // 100 -> 125 -> 150 -> 100 %.
    void CycleInterfaceScale();
    // 100 -> 75 -> 50 -> 25 -> 0 -> 100 %.
    void CycleCameraShake();
    void ToggleHighContrast();
    void ToggleShapeCues();
    void ToggleRocket();
    void ToggleHandbrake();

private:
    eng::SettingsStore& Store() const;
    void Flip(const char* key);
    void Changed();
    void UpdateLabels();
};
