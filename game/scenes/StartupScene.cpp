#include "game/scenes/StartupScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManagerStatic.h"
#include "game/audio/SceneSoundLists.h"
#include "game/startup/FadeTransition.h"
#include "game/startup/LocalRecordLoad.h"
#include "game/startup/NewSceneLoad.h"
#include "game/startup/StartupHandOver.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"

using eng::Color;
using eng::GameObject;

namespace {

GameObject& UiChild(eng::World& world, GameObject& parent, const char* name) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
}

}  // namespace

void StartupScene::Build(eng::World& world) {
    world.CreateGameObject("Startup");
    AddPersistentServices(world);
    BuildTitleCard(world);
    GameObject& flow = world.CreateGameObject("Scene Flow");
    auto& handOver = flow.AddComponent<StartupHandOver>();
    handOver.sceneLoader = &flow.AddComponent<NewSceneLoad>();
    handOver.nextSceneIndex = kNextScene;
}

void StartupScene::AddPersistentServices(eng::World& world) {
    // Objects of a scene wake only when the whole scene exists, so a
    // service made earlier in this build is not yet its instance.
    if (!DataController::instance && !world.FindFirst<DataController>()) AddDataController(world);
    if (!AudioManagerStatic::instance && !world.FindFirst<AudioManagerStatic>()) SceneSoundLists::AddStartup(world);
    if (!FadeTransition::Instance() && !world.FindFirst<FadeTransition>()) AddFader(world);
}

// The data controller starts with a new player's record and the garage's
// prices; the save file, when there is one, replaces the record as the
// scene wakes.
void StartupScene::AddDataController(eng::World& world) {
    GameObject& object = world.CreateGameObject("DataController");
    auto& controller = object.AddComponent<DataController>();
    controller.gameData = InitialRecord::NewPlayer();
    controller.WheelCost = InitialRecord::WheelCost();
    controller.wheelPaintCost = InitialRecord::kWheelPaintCost;
    controller.bodyPaintCost = InitialRecord::kBodyPaintCost;
    object.AddComponent<LocalRecordLoad>();
}

// A canvas above every other, holding the black panel; the run starts
// dark and the first scene fades in.
void StartupScene::AddFader(eng::World& world) {
    GameObject& object = world.CreateGameObject("FadeTransition");
    object.AddComponent<eng::Canvas>().sortOrder = 1000;
    GameObject& panel = UiChild(world, object, "Fade Panel");
    panel.AddComponent<eng::RectTransform>().Stretch();
    eng::Image& image = panel.AddComponent<eng::Image>();
    image.SetColor(Color::black());
    // The panel only covers; clicks reach the interface below even while
    // it is dark (the scene loader makes the garage non-interactive itself).
    image.raycastTarget = false;
    object.AddComponent<FadeTransition>().fadePanel = &image;
}

void StartupScene::BuildTitleCard(eng::World& world) {
    GameObject& canvas = world.CreateGameObject("Loading Canvas");
    canvas.AddComponent<eng::Canvas>();
    GameObject& back = UiChild(world, canvas, "Background");
    back.AddComponent<eng::RectTransform>().Stretch();
    back.AddComponent<eng::Image>().SetColor({0.06f, 0.1f, 0.22f, 1.0f});
    GameObject& title = UiChild(world, canvas, "Title");
    title.AddComponent<eng::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 40.0f}, {1200.0f, 160.0f});
    eng::Text& text = title.AddComponent<eng::Text>();
    text.SetText("BOOSTFIELD");
    text.fontSize = 120.0f;
    text.SetColor({1.0f, 0.82f, 0.25f, 1.0f});
}
