/*
 * Each button handler reads its option from the settings store, writes the next value back and
 * calls Changed, which pushes the interface scale and shake strength into effect and then redraws
 * the captions. The menu keeps no copy of an option, so the captions and the next step both start
 * from what the store holds.
 */
#include "game/action/AccessibilityMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/CameraShakeManager.h"
#include "game/state/AccessibilityOptions.h"

namespace {

constexpr float kScaleStep = 0.25f;
constexpr float kShakeStep = 0.25f;

// Rounds to the nearest whole percent, since a plain cast would show a fraction stored a hair
// under 0.75 as 74.
int Percent(float fraction) { return static_cast<int>(std::lround(fraction * 100.0f)); }

void Show(const eng::Handle<eng::Text>& text, const char* line) {
    if (eng::Text* t = text.get()) t->SetText(line);
}

void ShowPercent(const eng::Handle<eng::Text>& text, const char* pattern, float fraction) {
    if (eng::Text* t = text.get()) t->SetFormat(pattern, Percent(fraction));
}

}  // namespace

void AccessibilityMenu::Apply(const eng::SettingsStore& store) {
    eng::UiSystem::SetInterfaceScale(AccessibilityOptions::interfaceScale(&store));
    CameraShakeManager::SetStrength(AccessibilityOptions::cameraShake(&store));
}

eng::SettingsStore& AccessibilityMenu::Store() const { return store ? *store : eng::SettingsStore::Shared(); }

void AccessibilityMenu::Start() { UpdateLabels(); }

void AccessibilityMenu::CycleInterfaceScale() {
    const float now = AccessibilityOptions::interfaceScale(&Store());
    float next = now + kScaleStep;
    // The 0.01 slack keeps float error from skipping the top step: 1.25 goes to 1.5 and stays,
    // while 1.5 goes to 1.75 and wraps to kMinScale.
    if (next > AccessibilityOptions::kMaxScale + 0.01f) next = AccessibilityOptions::kMinScale;
    Store().SetNumber(AccessibilityOptions::kInterfaceScale, next);
    Changed();
}

void AccessibilityMenu::CycleCameraShake() {
    const float now = AccessibilityOptions::cameraShake(&Store());
    // Steps down and wraps from zero: 0.25 gives 0, and 0 gives 1. The clamp catches a stored
    // value between steps, so 0.1 gives 0 and not -0.15.
    const float next = now < 0.01f ? 1.0f : std::max(0.0f, now - kShakeStep);
    Store().SetNumber(AccessibilityOptions::kCameraShake, next);
    Changed();
}

void AccessibilityMenu::ToggleHighContrast() { Flip(AccessibilityOptions::kHighContrast); }
void AccessibilityMenu::ToggleShapeCues() { Flip(AccessibilityOptions::kShapeCues); }
void AccessibilityMenu::ToggleRocket() { Flip(AccessibilityOptions::kRocketToggle); }
void AccessibilityMenu::ToggleHandbrake() { Flip(AccessibilityOptions::kHandbrakeToggle); }

void AccessibilityMenu::Flip(const char* key) {
    // A key not yet stored reads as false, so its first flip writes true.
    Store().SetBool(key, !Store().GetBool(key, false));
    Changed();
}

void AccessibilityMenu::Changed() {
    Apply(Store());
    UpdateLabels();
}

void AccessibilityMenu::UpdateLabels() {
    const eng::SettingsStore* s = &Store();
    ShowPercent(interfaceScaleText, "INTERFACE SCALE {0}%", AccessibilityOptions::interfaceScale(s));
    ShowPercent(cameraShakeText, "CAMERA SHAKE {0}%", AccessibilityOptions::cameraShake(s));
    // Whole captions, so that each language orders them as it says them.
    Show(highContrastText, AccessibilityOptions::highContrast(s) ? "HIGH CONTRAST ON" : "HIGH CONTRAST OFF");
    Show(shapeCuesText, AccessibilityOptions::shapeCues(s) ? "SHAPE CUES ON" : "SHAPE CUES OFF");
    Show(rocketText, AccessibilityOptions::rocketToggle(s) ? "ROCKET: PRESS TO TOGGLE" : "ROCKET: HOLD");
    Show(handbrakeText, AccessibilityOptions::handbrakeToggle(s) ? "HANDBRAKE: PRESS TO TOGGLE" : "HANDBRAKE: HOLD");
}
