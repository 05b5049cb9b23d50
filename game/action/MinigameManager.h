#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

class AudioManager;
class DataController;
class Minigame;
class SoftCurrencyFarmingManager;
class UIActionPhaseManager;
namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// Runs the arena's minigames: charges the entry fee, runs the countdown,
// shows and hides the entry point effects, pays the level's reward on
// success and records the level reached. One manager per action phase.
//
// The per-level tables (fee, reward, and each minigame's countdown) are
// looked up by the minigame's level; a level past the end of a table uses
// its last entry, so a player who has completed a minigame more often than
// the tables foresee keeps playing the hardest level.
class MinigameManager : public eng::Component {
public:
    static eng::Handle<MinigameManager> instance;

    eng::Handle<Minigame> currentMinigame;
    std::vector<eng::Handle<eng::GameObject>> entryPoints;
    std::vector<eng::Handle<eng::GameObject>> entryPointsZones;
    std::vector<eng::Prefab> entryPointIdlePsPrefab;       // by minigame type
    std::vector<eng::Prefab> entryPointExplosionPsPrefab;  // by minigame type
    float entryPointPsInstance_Y_Offset = 0.0f;
    int maxLevels = 0;                          // highest level whose entry point shows effects
    std::vector<float> miniGameEntryCost;       // coins, by level
    std::vector<eng::Vector3> miniGameRewards;  // x coins, y hard currency, z power-ups, by level
    float timeBtwInvoke = 0.2f;
    float timer = 0.0f;

    eng::Handle<AudioManager> audioManager;
    eng::Handle<SoftCurrencyFarmingManager> softCurrencyFarmingManager;
    eng::Handle<UIActionPhaseManager> canvasManager;
    eng::Handle<DataController> dataController;

    // Raised as a minigame ends: true when it was completed.
    eng::Event<bool> ended;

    void Awake() override;

    // The car entered the "EntryPoint" trigger below `entryPointTr`.
    void StartMinigame(eng::Transform& entryPointTr);
    // Success pays the reward and raises the level; nothing when idle.
    void EndMinigame(bool success);
    // Kind 0 is the idle effect, kind 1 the explosion of a start.
    void InstanceateEntryPointPs(eng::Transform& entryPointTr, int TypeEntryPointPs);
    void DestroyEntryPoinIdletPs(eng::Transform& entryPointTr);
    void DestroyAllEntryPointsIdletPs();
    void ActivateAllEntryPointsZones();
    void DeactivateAllEntryPointsZones();

    void RewardPlayer();
    void MinigameTimer();
    eng::Routine MoveParticlesTowardsFirstCollectable(eng::Handle<eng::GameObject> entryPointParticles,
                                                      eng::Handle<eng::Transform> entryPointTr);

    // The level of `minigame`: how often it has been completed.
    int LevelOf(const Minigame& minigame) const;

private:
    void BeginRun(Minigame& minigame, eng::Transform& entryPointTr, int cost);
    void RewardAndRaiseLevel(Minigame& minigame);
    // The countdown of the level being played.
    float TimeLimitOf(const Minigame& minigame) const;
    void SetZonesEnabled(bool enabled);
    eng::GameObject* ChildNamed(eng::Transform& parent, const std::string& name) const;

    int tick_ = 0;  // id of the repeating countdown tick while a minigame runs
};
