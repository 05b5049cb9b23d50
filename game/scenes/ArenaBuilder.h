#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

// Where the arena put the things the action phase's components need.
struct ArenaLayout {
    eng::Transform* spawnPoint = nullptr;
    eng::GameObject* respawnPoints = nullptr;  // parent of the water respawn points
    eng::GameObject* coinContainer = nullptr;  // parent of every coin pickup, all on layer 8
    std::vector<eng::Vector3> hardCurrencySpawns;
    std::vector<eng::Vector3> carPartSpawns;
    std::array<eng::Vector3, 4> entryPointSites{};  // by minigame type
    std::vector<eng::GameObject*> domes;
};

// The action phase's arena, all made in code: a 300 m square floor with
// lane markings inside a low perimeter wall, jump ramps, a quarter-pipe
// that curls into a long wall for wall rides, glowing domes that throw the
// car back, a sunken water pool with respawn points on its banks, and
// coin fields along the lines a player naturally drives.
//
// The car starts at the south end facing north (+z) on the main straight,
// whose first coins lie straight ahead.
class ArenaBuilder {
public:
    static constexpr float kHalfSize = 150.0f;
    static constexpr float kSpawnZ = -135.0f;
    // The coin of the main straight nearest the spawn, and the spacing
    // of that line.
    static constexpr float kStraightFirstCoinZ = -122.0f;
    static constexpr float kStraightCoinSpacing = 4.0f;
    static constexpr float kCoinHeight = 0.9f;

    static ArenaLayout Build(eng::World& world);

private:
    static void BuildLighting(eng::World& world);
    static void BuildFloor(eng::World& world);
    static void BuildLaneMarkings(eng::World& world);
    static void BuildPerimeter(eng::World& world);
    static void BuildRamps(eng::World& world);
    static void BuildQuarterPipe(eng::World& world);
    static void BuildPool(eng::World& world, ArenaLayout& layout);
    static void BuildDomes(eng::World& world, ArenaLayout& layout);
    static void BuildCoinFields(eng::World& world, ArenaLayout& layout);
    static void PlaceHardCurrencySpawns(ArenaLayout& layout);
    static void PlaceCarPartSpawns(ArenaLayout& layout);
    static void PlaceEntryPointSites(ArenaLayout& layout);
};
