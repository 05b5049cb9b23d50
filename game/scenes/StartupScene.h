#pragma once

#include <string>

#include "engine/math/Color.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Slider;
class World;
}  // namespace eng
class InternetChecker;

// The start-up scene: the services that live for the whole run (the data
// controller with the local record and the cloud save, the advertising
// and consent controller, the start-up sound list and the screen fader),
// the loading screen with the game's name, its bar and the feedback
// images, and the start-up sequence that leads to the garage.
class StartupScene {
public:
    // Where the connectivity probe goes, and whether it is skipped (the
    // program's --probe-url and --offline; kept for the whole run).
    struct Probe {
        std::string url;
        bool offline = false;
    };
    static Probe probe;

    static void Build(eng::World& world);
    // Adds whichever of the run's services does not exist yet, so that a
    // scene started directly (development runs) has them too.
    static void AddPersistentServices(eng::World& world);

private:
    static void AddDataController(eng::World& world);
    static void AddAdsController(eng::World& world);
    static void AddFader(eng::World& world);
    static eng::GameObject& BuildLoadingScreen(eng::World& world);
    static eng::Slider& AddLoadingBar(eng::World& world, eng::GameObject& canvas);
    static InternetChecker& AddFeedbackImages(eng::World& world, eng::GameObject& canvas);
    static eng::CanvasGroup& FeedbackImage(eng::World& world, eng::GameObject& parent, const char* name,
                                           const char* caption, eng::Color color);
    static void AddSequence(eng::World& world, eng::GameObject& canvas);
};
