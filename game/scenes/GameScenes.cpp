/*
 * Ties each scene index to its name and build function, so that the scene manager can build a
 * scene when its index is loaded, and sets the game's consent card as the prompt that the ads
 * platform uses.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/World.h"
#include "engine/services/AdsPlatform.h"
#include "game/scenes/ActionPhaseScene.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/scenes/StartupScene.h"
#include "game/startup/ConsentForm.h"
#include "game/state/SceneIndex.h"

void GameScenes::Register(eng::World& world) {
    eng::SceneManager& scenes = world.scenes();
    scenes.Register(SceneIndex::kStartup, "Startup", StartupScene::Build);
    scenes.Register(SceneIndex::kGarage, "Garage", GarageScene::Build);
    scenes.Register(SceneIndex::kActionPhase, "ActionPhase", ActionPhaseScene::Build);
    scenes.Register(ShowcaseScene::kIndex, "Showcase", ShowcaseScene::Build);
    // The desktop asks about ads with the game's own card.
    eng::AdsPlatform::SetConsentPrompt(ConsentForm::Prompt);
}
