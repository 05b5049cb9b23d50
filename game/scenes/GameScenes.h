#pragma once

namespace eng {
class World;
}

// Registers the game's scenes under their build indices (SceneIndex) and
// the development scenes beside them.
class GameScenes {
public:
    static void Register(eng::World& world);
};
