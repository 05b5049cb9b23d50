#pragma once

#include <array>

#include "engine/math/Vector3.h"

class AudioManager;
class DestructionMinigame;
class DomoForceApplier;
class DryMinigame;
class MinigameManager;
class ObstaclesFifoMinigame;
class RaceMinigame;
class RingCourseMinigame;
class SoftCurrencyFarmingManager;
class UIActionPhaseManager;
namespace eng {
class GameObject;
class World;
}  // namespace eng

// The scene components the minigames talk to.
struct MinigameSceneRefs {
    AudioManager* audio = nullptr;
    SoftCurrencyFarmingManager* farming = nullptr;
    UIActionPhaseManager* hud = nullptr;
};

// What MinigameBuilder::Build made.
struct ArenaMinigames {
    MinigameManager& manager;
    // By minigame type: every entry point carries an EntryPoint, a ringed
    // pad glowing in its type's colour, a start trigger "EntryPoint" and an
    // approach zone "EntryPoint Zone", and the minigame of its type (whose
    // id and type are that index).
    std::array<eng::GameObject*, 4> entryPoints;
    DestructionMinigame& destruction;
    DryMinigame& dry;
    ObstaclesFifoMinigame& obstacles;
    RaceMinigame& race;
};

// Places the arena's minigames: the manager with the shared fee and reward
// tables and the entry point effects, the four entry points at `sites`
// (points on the floor, by minigame type), and each minigame with its
// templates, layouts and countdowns around its entry point. Called inside
// the scene's build, after the HUD and the coin farming exist.
class MinigameBuilder {
public:
    static constexpr int kDestruction = 0;
    static constexpr int kDry = 1;
    static constexpr int kObstacles = 2;
    static constexpr int kRace = 3;

    static ArenaMinigames Build(eng::World& world, const MinigameSceneRefs& refs,
                                const std::array<eng::Vector3, 4>& sites);
    // The scene's dome force applier, with its flash and explosion sound.
    static DomoForceApplier& AddDomoForceApplier(eng::World& world);

private:
    static eng::GameObject& AddEntryPoint(eng::World& world, MinigameManager& manager, int miniGameType,
                                          eng::Vector3 site);
    static DestructionMinigame& AddDestruction(eng::World& world, eng::GameObject& entryPoint, AudioManager* audio);
    static DryMinigame& AddDry(eng::World& world, eng::GameObject& entryPoint);
    static ObstaclesFifoMinigame& AddObstacles(eng::World& world, eng::GameObject& entryPoint);
    static RaceMinigame& AddRace(eng::World& world, eng::GameObject& entryPoint, AudioManager* audio);
    static void AddRings(RingCourseMinigame& minigame, int miniGameType);
};
