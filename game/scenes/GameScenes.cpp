#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"
#include "game/scenes/ActionPhaseScene.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/scenes/ShowroomSettings.h"
#include "game/scenes/StartupScene.h"
#include "game/state/SceneIndex.h"

namespace {

// The garage starts as an empty stage with a named root that carries how
// the garage shows its cars; its components are added as they are built.
void BuildGarageStage(eng::World& world) { ShowroomSettings::Place(world.CreateGameObject("Garage")); }

}  // namespace

void GameScenes::Register(eng::World& world) {
    eng::SceneManager& scenes = world.scenes();
    scenes.Register(SceneIndex::kStartup, "Startup", StartupScene::Build);
    scenes.Register(SceneIndex::kGarage, "Garage", BuildGarageStage);
    scenes.Register(SceneIndex::kActionPhase, "ActionPhase", ActionPhaseScene::Build);
    scenes.Register(ShowcaseScene::kIndex, "Showcase", ShowcaseScene::Build);
}
