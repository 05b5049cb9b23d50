#pragma once

namespace eng {
class World;
}
class CarInitEnableActionPhase;
class MinigameManager;
class SoftCurrencyFarmingManager;

// The music of each scene, placed as a MusicDirector on an object of its
// own: the start-up begins the garage's theme, calm keys first; the garage
// adds its groove and melody; the arena's theme builds with the car's
// speed (drums past a jog, the lead at full tilt) and with a coin series
// or a minigame (an arpeggio and percussion), and a minigame ends with a
// sting, won or lost.
class SceneMusic {
public:
    // Renders the garage's theme at once (it plays from the first frame)
    // and the arena's and the stings in the background.
    static void AddStartup(eng::World& world);
    static void AddGarage(eng::World& world);
    static void AddActionPhase(eng::World& world, CarInitEnableActionPhase& carInit,
                               SoftCurrencyFarmingManager& farming, MinigameManager& minigames);

    // The arena's speed layers, in m/s: the car's top speed on the floor
    // is 35 to 50 m/s by its engine upgrades, more with the rocket.
    static constexpr float kDriveOn = 8.0f, kDriveOff = 5.0f;
    static constexpr float kLeadOn = 26.0f, kLeadOff = 20.0f;
};
