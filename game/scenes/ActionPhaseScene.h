#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/state/ReplayFile.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

class AudioManager;
class CameraSwitcher;
class CarInitEnableActionPhase;
class CarRespawn;
class EscapeSceneLoad;
class HardCurrencyManager;
class MinigameTargetMarker;
class RunRecorder;
class SoftCurrencyFarmingManager;
struct ActionHud;
struct ArenaLayout;

// The action phase (build index 2): the arena, its sound list, the HUD
// with the coin farming and the hard-currency pickups, the minigames and
// their entry points, the dome force applier, the water respawn,
// the selected car at the spawn point with the chase and follow cameras,
// and the way back toward the garage.
class ActionPhaseScene {
public:
    // Escape and the HUD's garage button lead back to the garage.
    static constexpr int kBackSceneIndex = 1;

    // A start straight into the arena drives the default car unless this
    // is set: then the car and wheels the record selects, as from the
    // garage (a replay of a run that began there).
    static bool carsAsTheRecordSelects;
    // A start straight into the arena that plays a replay (from the
    // command line) races the ghosts its run met, by course, when set.
    static std::optional<std::map<int, std::string>> replayGhosts;
    // ... and does what its run did in its frames (ReplayFile::actions),
    // when set: the watcher's presses of the multiplier offer take none.
    static std::optional<ReplayFile::FrameActions> replayActions;

    static void Build(eng::World& world);

private:
    static void SetUpCoins(SoftCurrencyFarmingManager& farming, const ArenaLayout& layout);
    // The run's recorder notes every multiplier offer taken; a replay's
    // offers and handling (`replayed`) are the run's instead of the watcher's.
    static void SetUpFrameActions(eng::World& world, const ActionHud& hud, RunRecorder& recorder,
                                  const std::optional<ReplayFile::FrameActions>& replayed);
    static void SetUpHardCurrency(eng::World& world, HardCurrencyManager& hardCurrency, const ArenaLayout& layout);
    static void SetUpTargetMarker(eng::World& world, MinigameTargetMarker& marker);
    static CarRespawn& AddRespawn(eng::World& world, const ArenaLayout& layout);
    // `recordCars`: the car and wheels the record selects, else the default car.
    static CarInitEnableActionPhase& AddCar(eng::World& world, const ArenaLayout& layout, bool recordCars);
    static CameraSwitcher& AddCameras(eng::World& world, CarInitEnableActionPhase& carInit, AudioManager& sounds);
    static EscapeSceneLoad& AddSceneFlow(eng::World& world);
    static void AddPauseAndBloom(eng::World& world, eng::GameObject& canvas, eng::Handle<EscapeSceneLoad> way);
    static void AddTelemetry(eng::World& world, eng::GameObject& canvas, CarInitEnableActionPhase& carInit);
};
