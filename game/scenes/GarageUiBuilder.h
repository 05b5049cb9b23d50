#pragma once

#include <functional>

class ApplyColor;
class ApplyWheelColor;
class Garagecarswitcher;
class GaragePlatformMovement;
class GarageWheelswitcher;
class NewSceneLoad;
class UIGarageWindowsFlow;
class UiMainMenuManager;
namespace eng {
class CanvasGroup;
class GameObject;
class World;
}  // namespace eng

// The garage's interface: the permanent bar (balances, store, home), the
// main window (car name, paging, unlock widgets, play), personalisation
// (index 1: paint and wheels), the power-ups window (index 2), the
// settings (index 3: display, sound, controls, bloom), the kept runs
// (index 4: REPLAYS), the store (index 6) and the window reserved before it; the permanent bar also holds the
// action phase's hard-currency allowance and the timed offer. Every button's
// object carries the name of the operation it calls, a window switch
// `Window<index>`.
class GarageUiBuilder {
public:
    struct Targets {
        UiMainMenuManager& ui;
        Garagecarswitcher& cars;
        GarageWheelswitcher& wheels;
        GaragePlatformMovement& platform;
        NewSceneLoad& loader;
        ApplyColor& bodyPaint;
        ApplyWheelColor& wheelPaint;
        // The consent service's two garage operations.
        std::function<void()> openPrivacyOptions;
        std::function<void()> resetConsentInformation;
    };

    // Returns the canvas group over the whole interface.
    static eng::CanvasGroup& Build(eng::World& world, UIGarageWindowsFlow& flow, const Targets& targets);
};
