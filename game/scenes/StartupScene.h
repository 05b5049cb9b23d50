#pragma once

namespace eng {
class World;
}

// The start-up scene: the services that live for the whole run (the data
// controller with the local record, the start-up sound list and the screen
// fader), a title card, and the hand-over to the next scene.
class StartupScene {
public:
    // The garage comes next.
    static constexpr int kNextScene = 1;

    static void Build(eng::World& world);
    // Adds whichever of the run's services does not exist yet, so that a
    // scene started directly (development runs) has them too.
    static void AddPersistentServices(eng::World& world);

private:
    static void AddDataController(eng::World& world);
    static void AddFader(eng::World& world);
    static void BuildTitleCard(eng::World& world);
};
