/*
 * Reads each option from the given store, or from the shared one on null, at every call and
 * without caching. The two toggles first consult a static replay override.
 */
#include "game/state/AccessibilityOptions.h"

#include <algorithm>

#include "engine/platform/SettingsStore.h"

namespace {

const eng::SettingsStore& Of(const eng::SettingsStore* store) { return store ? *store : eng::SettingsStore::Shared(); }

// Clamps in double before narrowing: a stored scale of 2.0 gives 1.5, and 0.5 gives 1.0.
float Held(double value, double lo, double hi) { return static_cast<float>(std::clamp(value, lo, hi)); }

}  // namespace

float AccessibilityOptions::interfaceScale(const eng::SettingsStore* store) {
    return Held(Of(store).GetNumber(kInterfaceScale, 1.0), kMinScale, kMaxScale);
}

float AccessibilityOptions::cameraShake(const eng::SettingsStore* store) {
    return Held(Of(store).GetNumber(kCameraShake, 1.0), 0.0, 1.0);
}

bool AccessibilityOptions::highContrast(const eng::SettingsStore* store) {
    return Of(store).GetBool(kHighContrast, false);
}

bool AccessibilityOptions::shapeCues(const eng::SettingsStore* store) { return Of(store).GetBool(kShapeCues, false); }

// Returns a reference to the one static object, so SetReplayedHandling can assign through it.
std::optional<AccessibilityOptions::Handling>& AccessibilityOptions::Replayed() {
    static std::optional<Handling> replayed;
    return replayed;
}

bool AccessibilityOptions::rocketToggle(const eng::SettingsStore* store) {
    // A store passed explicitly bypasses the replay's value.
    if (!store && Replayed()) return Replayed()->rocketToggle;
    return Of(store).GetBool(kRocketToggle, false);
}

bool AccessibilityOptions::handbrakeToggle(const eng::SettingsStore* store) {
    if (!store && Replayed()) return Replayed()->handbrakeToggle;
    return Of(store).GetBool(kHandbrakeToggle, false);
}
