#pragma once

#include <functional>

class SettingsPages;

namespace eng {
class Bloom;
class CanvasGroup;
class GameObject;
class World;
}  // namespace eng

// The settings page in the garage's style, built into a full-screen parent
// (the garage's settings window, the arena's pause overlay): the settings
// (volumes, display, quality) with buttons to the controls page, the
// bloom tuning panel of `bloom` and the accessibility options; each page
// shows alone. Every control's
// object is named after what it does ("MasterVolumeSlider",
// "ToggleFullscreen", "OpenControls", "Rebind3", "ApplyDesktopPreset",
// "OpenBloomPanel", "IntensitySlider", "OpenAccessibility",
// "CycleInterfaceScale" ...). Given a pause menu, a menu
// page comes first (RESUME, GARAGE, SETTINGS, CONTROLS: "ResumeButton",
// "PauseGarageButton", "PauseSettingsButton", "PauseControlsButton").
// The parent gets the SettingsPages that opens them and goes back.
class SettingsUiBuilder {
public:
    struct Pages {
        eng::CanvasGroup& settings;
        eng::CanvasGroup& controls;
        eng::CanvasGroup& bloom;
        eng::CanvasGroup& accessibility;
        SettingsPages& navigation;
    };
    struct PauseMenu {
        std::function<void()> resume;
        std::function<void()> garage;
    };

    static Pages Build(eng::World& world, eng::GameObject& parent, eng::Bloom* bloom, const PauseMenu* pause = nullptr);
    // The bloom tuning panel alone, for a scene that opens it by a key.
    static eng::CanvasGroup& BuildBloomPanel(eng::World& world, eng::GameObject& parent, eng::Bloom* bloom);
};
