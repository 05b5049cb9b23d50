#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/scenes/TestArenaScene.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"

namespace {

// Each scene starts as an empty stage with a named root; the game's
// components are added scene by scene as they are built.
void BuildStage(eng::World& world, const char* rootName) { world.CreateGameObject(rootName); }

// The data controller lives from here to the end of the run; its settings
// are the new player's record and the garage's prices.
void AddDataController(eng::World& world) {
    auto& controller = world.CreateGameObject("DataController").AddComponent<DataController>();
    controller.gameData = InitialRecord::NewPlayer();
    controller.WheelCost = InitialRecord::WheelCost();
    controller.wheelPaintCost = InitialRecord::kWheelPaintCost;
    controller.bodyPaintCost = InitialRecord::kBodyPaintCost;
}

}  // namespace

void GameScenes::Register(eng::World& world) {
    eng::SceneManager& scenes = world.scenes();
    scenes.Register(kStartup, "Startup", [](eng::World& w) {
        BuildStage(w, "Startup");
        AddDataController(w);
    });
    scenes.Register(kGarage, "Garage", [](eng::World& w) { BuildStage(w, "Garage"); });
    // The driving test arena stands in for the action phase until the real
    // arena is built.
    scenes.Register(kActionPhase, "ActionPhase", [](eng::World& w) {
        BuildStage(w, "ActionPhase");
        TestArenaScene::Build(w);
    });
    scenes.Register(ShowcaseScene::kIndex, "Showcase", ShowcaseScene::Build);
}
