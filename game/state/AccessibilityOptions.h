#pragma once

#include <optional>

namespace eng {
class SettingsStore;
}

// The player's accessibility options, kept in the settings store beside
// the volumes. Each reader asks the store, so a choice made on the
// settings page counts from the next frame or physics step; the interface
// scale and the shake strength live in the engine's UI and the camera's
// shake, and the accessibility page hands them over
// (AccessibilityMenu::Apply). Every default is the game's own look
// and feel: full size, full shake, the usual HUD, held buttons.
class AccessibilityOptions {
public:
    static constexpr const char* kInterfaceScale = "interfaceScale";
    static constexpr const char* kCameraShake = "cameraShake";
    static constexpr const char* kHighContrast = "highContrast";
    static constexpr const char* kShapeCues = "shapeCues";
    static constexpr const char* kRocketToggle = "rocketToggle";
    static constexpr const char* kHandbrakeToggle = "handbrakeToggle";

    static constexpr float kMinScale = 1.0f;
    static constexpr float kMaxScale = 1.5f;

    AccessibilityOptions() = delete;

    // Each with the process's store when none is given. Stored numbers out
    // of range are held to it: a scale in [1, 1.5], a shake in [0, 1].
    static float interfaceScale(const eng::SettingsStore* store = nullptr);
    static float cameraShake(const eng::SettingsStore* store = nullptr);
    static bool highContrast(const eng::SettingsStore* store = nullptr);
    static bool shapeCues(const eng::SettingsStore* store = nullptr);
    static bool rocketToggle(const eng::SettingsStore* store = nullptr);
    static bool handbrakeToggle(const eng::SettingsStore* store = nullptr);

    // The two options that change how the car's buttons drive it.
    struct Handling {
        bool rocketToggle = false;
        bool handbrakeToggle = false;
        bool operator==(const Handling&) const = default;
    };
    static Handling handling() { return {rocketToggle(), handbrakeToggle()}; }
    // While a replay plays, its run's handling decides in place of the
    // process's store (the watcher's settings would drive the recorded
    // buttons otherwise); none gives the store back.
    static void SetReplayedHandling(std::optional<Handling> handling) { Replayed() = handling; }

private:
    static std::optional<Handling>& Replayed();
};
