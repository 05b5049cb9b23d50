#include "game/scenes/StartupScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManagerStatic.h"
#include "game/audio/SceneSoundLists.h"
#include "game/scenes/SceneMusic.h"
#include "game/startup/AdsController.h"
#include "game/startup/FadeTransition.h"
#include "game/startup/FpsManager.h"
#include "game/startup/InitializationManager.h"
#include "game/startup/InternetChecker.h"
#include "game/startup/LocalRecordLoad.h"
#include "game/startup/NewSceneLoad.h"
#include "game/state/CloudSaveSystem.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"

using eng::Color;
using eng::GameObject;
using eng::Vector2;

StartupScene::Probe StartupScene::probe{InternetChecker::kDefaultProbeUrl, false};

namespace {

constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};

GameObject& UiChild(eng::World& world, GameObject& parent, const char* name) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
}

GameObject& Placed(eng::World& world, GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    GameObject& go = UiChild(world, parent, name);
    go.AddComponent<eng::RectTransform>().Place({0.5f, 0.5f}, at, size);
    return go;
}

eng::Text& Caption(GameObject& object, const std::string& text, float size, Color color) {
    eng::Text& label = object.AddComponent<eng::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.SetColor(color);
    return label;
}

}  // namespace

void StartupScene::Build(eng::World& world) {
    world.CreateGameObject("Startup");
    AddPersistentServices(world);
    SceneMusic::AddStartup(world);
    GameObject& canvas = BuildLoadingScreen(world);
    AddSequence(world, canvas);
}

void StartupScene::AddPersistentServices(eng::World& world) {
    // Objects of a scene wake only when the whole scene exists, so a
    // service made earlier in this build is not yet its instance.
    if (!DataController::instance && !world.FindFirst<DataController>()) AddDataController(world);
    if (!AdsController::instance && !world.FindFirst<AdsController>()) AddAdsController(world);
    if (!AudioManagerStatic::instance && !world.FindFirst<AudioManagerStatic>()) SceneSoundLists::AddStartup(world);
    if (!FadeTransition::Instance() && !world.FindFirst<FadeTransition>()) AddFader(world);
}

// The data controller starts with a new player's record and the garage's
// prices; the save file, when there is one, replaces the record as the
// scene wakes. The cloud save rides on the same object, so that it lasts
// the run and hears every local save.
void StartupScene::AddDataController(eng::World& world) {
    GameObject& object = world.CreateGameObject("DataController");
    auto& controller = object.AddComponent<DataController>();
    controller.gameData = InitialRecord::NewPlayer();
    controller.WheelCost = InitialRecord::WheelCost();
    controller.wheelPaintCost = InitialRecord::kWheelPaintCost;
    controller.bodyPaintCost = InitialRecord::kBodyPaintCost;
    object.AddComponent<LocalRecordLoad>();
    object.AddComponent<CloudSaveSystem>();
}

void StartupScene::AddAdsController(eng::World& world) {
    world.CreateGameObject("AdsController").AddComponent<AdsController>();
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

GameObject& StartupScene::BuildLoadingScreen(eng::World& world) {
    GameObject& canvas = world.CreateGameObject("Loading Canvas");
    canvas.AddComponent<eng::Canvas>();
    GameObject& back = UiChild(world, canvas, "Background");
    back.AddComponent<eng::RectTransform>().Stretch();
    back.AddComponent<eng::Image>().SetColor({0.06f, 0.1f, 0.22f, 1.0f});
    Caption(Placed(world, canvas, "Title", {0.0f, 80.0f}, {1200.0f, 160.0f}), "BOOSTFIELD", 120.0f, kGold);
    return canvas;
}

// A dark track with a gold fill the slider stretches to its value.
eng::Slider& StartupScene::AddLoadingBar(eng::World& world, GameObject& canvas) {
    GameObject& track = Placed(world, canvas, "LoadingBar", {0.0f, -120.0f}, {760.0f, 26.0f});
    eng::Image& trackFace = track.AddComponent<eng::Image>();
    trackFace.sprite = eng::Sprite::Panel(13.0f);
    trackFace.SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    GameObject& fill = UiChild(world, track, "Fill");
    fill.AddComponent<eng::RectTransform>().Stretch();
    eng::Image& fillFace = fill.AddComponent<eng::Image>();
    fillFace.sprite = eng::Sprite::Panel(13.0f);
    fillFace.SetColor(kGold);
    eng::Slider& slider = track.AddComponent<eng::Slider>();
    slider.fillRect = fill.GetComponent<eng::RectTransform>();
    // The bar reports progress; the player does not drag or select it.
    slider.SetInteractable(false);
    slider.navigable = false;
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

// The four feedback images, hidden until the checker animates them: no
// connection or a failed consent step, working, all done, sign-in failed.
InternetChecker& StartupScene::AddFeedbackImages(eng::World& world, GameObject& canvas) {
    GameObject& holder = Placed(world, canvas, "Feedback", {0.0f, -220.0f}, {760.0f, 80.0f});
    auto& checker = holder.AddComponent<InternetChecker>();
    checker.probeUrl = probe.url;
    checker.offline = probe.offline;
    checker.canvasGroup = {
        &FeedbackImage(world, holder, "NoConnectionImage", "Playing offline", {0.75f, 0.22f, 0.2f, 1.0f}),
        &FeedbackImage(world, holder, "WorkingImage", "Connecting...", {0.2f, 0.35f, 0.75f, 1.0f}),
        &FeedbackImage(world, holder, "SuccessImage", "Connected", {0.2f, 0.65f, 0.3f, 1.0f}),
        &FeedbackImage(world, holder, "SignInFailedImage", "Cloud save unavailable", {0.8f, 0.5f, 0.15f, 1.0f}),
    };
    return checker;
}

eng::CanvasGroup& StartupScene::FeedbackImage(eng::World& world, GameObject& parent, const char* name,
                                              const char* caption, Color color) {
    GameObject& image = UiChild(world, parent, name);
    image.AddComponent<eng::RectTransform>().Stretch();
    eng::Image& face = image.AddComponent<eng::Image>();
    face.sprite = eng::Sprite::Panel(24.0f);
    face.SetColor(color);
    face.raycastTarget = false;
    Caption(Placed(world, image, "Caption", {}, {740.0f, 80.0f}), caption, 40.0f, Color::white());
    auto& group = image.AddComponent<eng::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.interactable = group.blocksRaycasts = false;
    return group;
}

void StartupScene::AddSequence(eng::World& world, GameObject& canvas) {
    eng::Slider& bar = AddLoadingBar(world, canvas);
    InternetChecker& checker = AddFeedbackImages(world, canvas);
    GameObject& flow = world.CreateGameObject("Scene Flow");
    flow.AddComponent<NewSceneLoad>();
    flow.AddComponent<FpsManager>();
    auto& manager = flow.AddComponent<InitializationManager>();
    manager.loadingSlider = &bar;
    manager.statusText =
        &Caption(Placed(world, canvas, "LoadingStatus", {0.0f, -162.0f}, {1000.0f, 40.0f}), "", 28.0f, Color::white());
    manager.internetChecker = &checker;
    // The run's services: this scene's own, or those a first start-up made.
    manager.adsController = AdsController::instance ? AdsController::instance : world.FindFirst<AdsController>();
    manager.cloudSaveSystem = world.FindFirst<CloudSaveSystem>();
}
