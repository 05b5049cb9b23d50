#pragma once

namespace eng {
class World;
}

// The game's scenes by build index: 0 start-up, 1 garage, 2 action phase.
class GameScenes {
public:
    static constexpr int kStartup = 0;
    static constexpr int kGarage = 1;
    static constexpr int kActionPhase = 2;

    static void Register(eng::World& world);
};
