#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"
#include "game/scenes/ActionPhaseScene.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/scenes/StartupScene.h"

namespace {

// Each scene starts as an empty stage with a named root; the game's
// components are added scene by scene as they are built.
void BuildStage(eng::World& world, const char* rootName) { world.CreateGameObject(rootName); }

}  // namespace

void GameScenes::Register(eng::World& world) {
    eng::SceneManager& scenes = world.scenes();
    scenes.Register(kStartup, "Startup", StartupScene::Build);
    scenes.Register(kGarage, "Garage", [](eng::World& w) { BuildStage(w, "Garage"); });
    scenes.Register(kActionPhase, "ActionPhase", ActionPhaseScene::Build);
    scenes.Register(ShowcaseScene::kIndex, "Showcase", ShowcaseScene::Build);
}
