#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"

namespace {

// Each scene starts as an empty stage with a named root; the game's
// components are added scene by scene as they are built.
void BuildStage(eng::World& world, const char* rootName) { world.CreateGameObject(rootName); }

}  // namespace

void GameScenes::Register(eng::World& world) {
    eng::SceneManager& scenes = world.scenes();
    scenes.Register(kStartup, "Startup", [](eng::World& w) { BuildStage(w, "Startup"); });
    scenes.Register(kGarage, "Garage", [](eng::World& w) { BuildStage(w, "Garage"); });
    scenes.Register(kActionPhase, "ActionPhase", [](eng::World& w) { BuildStage(w, "ActionPhase"); });
}
