#include "game/scenes/ActionPhaseScene.h"

#include "engine/core/Random.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/OrbitCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleManager.h"
#include "engine/vehicle/VehicleTelemetry.h"
#include "game/action/CarContacts.h"
#include "game/action/CarPartManager.h"
#include "game/action/CarRespawn.h"
#include "game/action/HardCurrencyManager.h"
#include "game/action/HighContrastBacking.h"
#include "game/action/KeyToggledPanel.h"
#include "game/action/MinigameManager.h"
#include "game/action/MinigameTargetMarker.h"
#include "game/action/PauseOverlay.h"
#include "game/action/ReplayedHandling.h"
#include "game/action/ReplayedMultiplier.h"
#include "game/action/RunRecorder.h"
#include "game/action/SettingsPages.h"
#include "game/action/SightLog.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneSoundLists.h"
#include "game/audio/SoundPalette.h"
#include "game/camera/CameraSwitcher.h"
#include "game/camera/Follower.h"
#include "game/camera/FreeLookCamera.h"
#include "game/camera/VehicleCameraShake.h"
#include "game/scenes/ActionHudBuilder.h"
#include "game/scenes/ArenaBuilder.h"
#include "game/scenes/ArenaTemplates.h"
#include "game/scenes/CarModels.h"
#include "game/scenes/CarStateLog.h"
#include "game/scenes/CarTemplates.h"
#include "game/scenes/GarageUiKit.h"
#include "game/scenes/MinigameBuilder.h"
#include "game/scenes/MinigameTemplates.h"
#include "game/scenes/Paint.h"
#include "game/scenes/RaceGhostBuilder.h"
#include "game/scenes/ReplayStage.h"
#include "game/scenes/SceneMusic.h"
#include "game/scenes/SettingsUiBuilder.h"
#include "game/scenes/StartupScene.h"
#include "game/scenes/WheelModels.h"
#include "game/startup/EscapeSceneLoad.h"
#include "game/startup/NewSceneLoad.h"
#include "game/state/ContactTags.h"
#include "game/state/ReplaySession.h"
#include "game/vehicle/CarInitEnableActionPhase.h"
#include "game/vehicle/CarInputMap.h"
#include "game/vehicle/PickupSightFader.h"
#include "game/vehicle/TelemetryLabel.h"
#include "game/vehicle/VehicleRocket.h"

using eng::GameObject;
using eng::Vector3;

namespace {

eng::Camera& AddLens(GameObject& camera) {
    eng::Camera& lens = camera.AddComponent<eng::Camera>();
    lens.fieldOfView = 62.0f;
    lens.farClipPlane = 600.0f;
    eng::Bloom& bloom = camera.AddComponent<eng::Bloom>();
    bloom.SetThreshold(0.95f);
    bloom.SetIntensity(0.8f);
    return lens;
}

// The right stick swings the chase camera around the car and lifts it;
// let go, it swings back behind.
void AddFreeLook(eng::World& world, GameObject& chase, eng::VehicleCameraController& controller,
                 CarInitEnableActionPhase& carInit) {
    auto& orbit = chase.AddComponent<eng::OrbitCamera>();
    orbit.turnsPlacedCamera = true;
    orbit.bottomHeight = 1.5f;
    orbit.topHeight = 4.0f;
    eng::Handle<eng::OrbitCamera> turned = &orbit;
    controller.cameraPlaced.Subscribe([turned](float) {
        if (eng::OrbitCamera* o = turned.get()) o->TurnPlaced();
    });
    carInit.carCreated.Subscribe([turned](GameObject& car) {
        if (eng::OrbitCamera* o = turned.get()) o->follow = &car.transform();
    });
    auto& look = world.CreateGameObject("FreeLookCamera").AddComponent<FreeLookCamera>();
    look.cameras = {turned};
    look.lookInput = CarInputMap::LookReader();
    look.cameraLookSpeedHorizontal = 150.0f;
    look.cameraLookSpeedVertical = 1.2f;
    look.recenter = true;
}

}  // namespace

bool ActionPhaseScene::carsAsTheRecordSelects = false;
std::optional<std::map<int, std::string>> ActionPhaseScene::replayGhosts;
std::optional<ReplayFile::FrameActions> ActionPhaseScene::replayActions;

void ActionPhaseScene::Build(eng::World& world) {
    // A run watched from the garage takes its record and random source
    // first, as the run had them.
    const bool replaying = ReplaySession::Enter();
    // Before anything is built: the building draws from the random source.
    auto& recorder = world.CreateGameObject("ActionPhase").AddComponent<RunRecorder>();
    recorder.randomState = eng::Random::SaveState();
    recorder.carHash = CarStateLog::Hash;
    // A development start straight into this scene brings the run's
    // services along; coming from the start-up they already exist.
    StartupScene::AddPersistentServices(world);
    const ArenaLayout layout = ArenaBuilder::Build(world);
    AudioManager& sounds = SceneSoundLists::AddActionPhase(world);
    const ActionHud hud = ActionHudBuilder::Build(world, &sounds);
    SetUpCoins(hud.farming, layout);
    SetUpFrameActions(world, hud, recorder,
                      replaying ? std::optional(ReplaySession::replay()->actions) : replayActions);
    SetUpHardCurrency(world, hud.hardCurrency, layout);
    hud.carParts.partContainer = &world.CreateGameObject("CarPart Container").transform();
    hud.carParts.carPartPrefab = ArenaTemplates::CarPart();
    hud.carParts.spawnPositions = layout.carPartSpawns;
    const ArenaMinigames minigames =
        MinigameBuilder::Build(world, {&sounds, &hud.farming, &hud.hud}, layout.entryPointSites);
    MinigameBuilder::AddDomoForceApplier(world);
    AddRespawn(world, layout).minigameManager = &minigames.manager;
    CarInitEnableActionPhase& carInit =
        AddCar(world, layout, replaying ? ReplaySession::replay()->garageModels : carsAsTheRecordSelects);
    carInit.carCreated.Subscribe([run = eng::Handle<RunRecorder>(&recorder)](GameObject& car) {
        if (RunRecorder* r = run.get()) r->car = &car.transform();
    });
    carInit.carCreated.Subscribe([audio = eng::Handle<AudioManager>(&sounds),
                                  marker = eng::Handle<MinigameTargetMarker>(&hud.targetMarker)](GameObject& car) {
        CarTemplates::SetSounds(car, audio.get());
        // The car meets the arena's pickups, water and walls here only.
        car.AddComponent<CarContacts>().pSPrefabMetalImpact = ArenaTemplates::MetalImpactSparks();
        // Boxes fade too: one floating over the car would fill the view.
        auto& fader = car.AddComponent<PickupSightFader>();
        fader.tags = {ContactTag::SoftCurrency, ContactTag::HardCurrency, ContactTag::CarPart, ContactTag::WhiteBox,
                      ContactTag::BlueBox,      ContactTag::GreenBox,     ContactTag::RedBox};
        fader.radius = 2.0f;
        if (MinigameTargetMarker* m = marker.get()) m->car = &car.transform();
    });
    RaceGhostBuilder::Add(world, hud.canvas, minigames.race, minigames.manager, carInit, recorder,
                          replaying ? std::optional(ReplaySession::replay()->ghosts) : replayGhosts);
    AddTelemetry(world, hud.canvas, carInit);
    SceneMusic::AddActionPhase(world, carInit, hud.farming, minigames.manager);
    CameraSwitcher& cameras = AddCameras(world, carInit, sounds);
    SetUpTargetMarker(world, hud.targetMarker);
    hud.cameraButton.onClick.Subscribe([switcher = eng::Handle<CameraSwitcher>(&cameras)] {
        if (CameraSwitcher* s = switcher.get()) s->SwitchToNextCamera();
    });
    EscapeSceneLoad& back = AddSceneFlow(world);
    const eng::Handle<EscapeSceneLoad> way(&back);
    hud.garageButton.onClick.Subscribe([way] {
        if (EscapeSceneLoad* b = way.get()) b->GoBack();
    });
    // A replay pauses under its own strip, without the pause menu.
    if (replaying)
        ReplayStage::Build(world, hud.canvas, back, cameras, carInit);
    else
        AddPauseAndBloom(world, hud.canvas, way);
}

void ActionPhaseScene::SetUpFrameActions(eng::World& world, const ActionHud& hud, RunRecorder& recorder,
                                         const std::optional<ReplayFile::FrameActions>& replayed) {
    hud.farming.multiplied.Subscribe([run = eng::Handle<RunRecorder>(&recorder)] {
        if (RunRecorder* r = run.get()) r->NoteMultiplied();
    });
    if (!replayed) return;
    hud.hud.replayTakesTheOffer = true;
    GameObject& actions = world.CreateGameObject("Replayed Frame Actions");
    auto& offers = actions.AddComponent<ReplayedMultiplier>();
    offers.steps = replayed->multiplied;
    offers.farming = &hud.farming;
    auto& handling = actions.AddComponent<ReplayedHandling>();
    handling.changes = replayed->handling;
    handling.bindings = replayed->bindings;
}

// P or the pad's start button pauses under the pause menu; F4 shows the
// bloom tuning of the chase camera alone, over the running game.
void ActionPhaseScene::AddPauseAndBloom(eng::World& world, GameObject& canvas, eng::Handle<EscapeSceneLoad> way) {
    eng::Bloom* bloom = world.FindFirst<eng::Bloom>();
    GameObject& overlay = world.CreateGameObject("Pause Overlay");
    overlay.transform().SetParent(&canvas.transform(), false);
    overlay.AddComponent<eng::RectTransform>().Stretch();
    auto& shade = overlay.AddComponent<eng::Image>();
    shade.sprite = eng::Sprite::Panel(0.0f);
    shade.SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    auto& pause = overlay.AddComponent<PauseOverlay>();
    eng::CanvasGroup& group = overlay.AddComponent<eng::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.interactable = group.blocksRaycasts = false;
    pause.overlay = &group;
    const eng::Handle<PauseOverlay> paused(&pause);
    // The way to the garage fades on the game clock, so it resumes first.
    const SettingsUiBuilder::PauseMenu menu{[paused] {
                                                if (PauseOverlay* p = paused.get()) p->Resume();
                                            },
                                            [paused, way] {
                                                if (PauseOverlay* p = paused.get()) p->Resume();
                                                if (EscapeSceneLoad* b = way.get()) b->GoBack();
                                            }};
    pause.pages = &SettingsUiBuilder::Build(world, overlay, bloom, &menu).navigation;

    GameObject& tools = world.CreateGameObject("Bloom Tuning");
    tools.transform().SetParent(&canvas.transform(), false);
    tools.AddComponent<eng::RectTransform>().Stretch();
    auto& toggle = tools.AddComponent<KeyToggledPanel>();
    eng::CanvasGroup& panel = tools.AddComponent<eng::CanvasGroup>();
    panel.SetAlpha(0.0f);
    panel.interactable = panel.blocksRaycasts = false;
    toggle.panel = &panel;
    SettingsUiBuilder::BuildBloomPanel(world, tools, bloom);
}

// F3 shows the car's speed, grounded wheels and inputs above the bottom
// edge of the HUD, for tuning and bug reports.
void ActionPhaseScene::AddTelemetry(eng::World& world, GameObject& canvas, CarInitEnableActionPhase& carInit) {
    GameObject& object = world.CreateGameObject("Telemetry");
    object.transform().SetParent(&canvas.transform(), false);
    object.AddComponent<eng::RectTransform>().Place({0.5f, 0.0f}, {0.0f, 250.0f}, {1140.0f, 140.0f});
    auto& backing = object.AddComponent<eng::Image>();
    backing.sprite = eng::Sprite::Panel(18.0f);
    backing.SetColor({0.03f, 0.04f, 0.08f, 0.8f});
    backing.raycastTarget = false;
    GameObject& line = world.CreateGameObject("Telemetry Text");
    line.transform().SetParent(&object.transform(), false);
    line.AddComponent<eng::RectTransform>().Place({0.5f, 0.5f}, {}, {1100.0f, 130.0f});
    auto& text = line.AddComponent<eng::Text>();
    text.fontSize = 26.0f;
    text.SetColor(eng::Color::white());
    line.AddComponent<HighContrastBacking>();
    auto& shown = object.AddComponent<TelemetryLabel>();
    shown.label = &text;
    shown.panel = &backing;
    carInit.carCreated.Subscribe([label = eng::Handle<TelemetryLabel>(&shown)](GameObject& car) {
        auto& telemetry = car.AddComponent<eng::VehicleTelemetry>();
        telemetry.target = car.GetComponent<eng::VehicleController>();
        if (TelemetryLabel* l = label.get()) l->telemetry = &telemetry;
    });
}

// The coin economy. A coin is worth 5 and buys 2 s on the clock; a series
// opens with 60 s and never holds more than 90 s, so a player who keeps
// finding coins can farm for a long time but cannot bank time. The tiers
// double the take at 100 (20 coins, about one field), triple it at 250
// and multiply it by 5 at 500, which a long run through three or four
// fields reaches. The multiplier offer pays the tier reached, so the
// player is tempted to push one more field before taking it.
void ActionPhaseScene::SetUpCoins(SoftCurrencyFarmingManager& farming, const ArenaLayout& layout) {
    farming.scContainer = layout.coinContainer;
    farming.scValue = 5;
    farming.scTimeValue = 2;
    farming.InitTimerDuration = 60.0f;
    farming.maxTimeLeft = 90;
    farming.ringsMultiplierThreshold = {100.0f, 250.0f, 500.0f};
    farming.multiplierValues = {2, 3, 5};
    farming.minPitchScCollected = 0.9f;
    farming.maxPitchScCollected = 1.25f;
}

void ActionPhaseScene::SetUpHardCurrency(eng::World& world, HardCurrencyManager& hardCurrency,
                                         const ArenaLayout& layout) {
    hardCurrency.hardCurrencyContainer = &world.CreateGameObject("HardCurrency Container").transform();
    hardCurrency.hardCurrencyPrefab = ArenaTemplates::HardCurrencyGem();
    hardCurrency.spawnPositions = layout.hardCurrencySpawns;
}

// A beam of light in the running minigame's colour on its next target;
// the chase camera keeps that target in view.
void ActionPhaseScene::SetUpTargetMarker(eng::World& world, MinigameTargetMarker& marker) {
    GameObject& beacon = world.CreateGameObject("Target Beacon");
    GameObject& beam = world.CreateGameObject("Beam");
    beam.transform().SetParent(&beacon.transform(), false);
    beam.transform().SetLocalPosition({0.0f, 18.0f, 0.0f});
    beam.transform().SetLocalScale({1.0f, 34.0f, 1.0f});
    for (int type = 0; type < 4; ++type) {
        const eng::Color c = MinigameTemplates::TypeColour(type);
        marker.colours.push_back(c);
        marker.beaconLooks.push_back(Paint{.name = "Target Beam",
                                           .color = {c.r, c.g, c.b, 0.22f},
                                           .emission = {c.r * 0.9f, c.g * 0.9f, c.b * 0.9f},
                                           .blend = eng::BlendMode::Additive}
                                         .Make());
    }
    beam.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Cylinder(0.6f, 1.0f, 16), marker.beaconLooks[0]);
    beacon.SetActive(false);
    marker.beacon = &beacon;
    marker.gameObject().AddComponent<SightLog>().marker = &marker;
    if (auto* chase = world.FindFirst<eng::VehicleCameraController>()) marker.cameras = {chase};
}

// A car in the pool sinks for a second, the screen goes dark, and it drops
// back onto the nearest bank from 3 m up.
CarRespawn& ActionPhaseScene::AddRespawn(eng::World& world, const ArenaLayout& layout) {
    GameObject& object = world.CreateGameObject("CarRespawn");
    auto& respawn = object.AddComponent<CarRespawn>();
    respawn.repawnPointsParent = layout.respawnPoints;
    respawn.yOffsetRespawn = 3.0f;
    respawn.tiempoEnElAgua = 1.0f;
    respawn.sonidoColision = SoundPalette::Clip("Smash End");
    respawn.efectoDeColision = ArenaTemplates::WaterSplash();
    respawn.audioSource = &object.AddComponent<eng::AudioSource>();
    respawn.padreDelPrefab = &object.transform();
    respawn.yOffsetSplashInstPosition = 0.2f;
    // The arena and the air above it; below its floor (and the pool's) the
    // car has fallen out.
    const float side = ArenaBuilder::kHalfSize + 4.0f;
    respawn.limiteInferior = {-side, -15.0f, -side};
    respawn.limiteSuperior = {side, 150.0f, side};
    return respawn;
}

CarInitEnableActionPhase& ActionPhaseScene::AddCar(eng::World& world, const ArenaLayout& layout, bool recordCars) {
    GameObject& manager = world.CreateGameObject("VehicleManager");
    auto& vehicles = manager.AddComponent<eng::VehicleManager>();
    auto& carInit = manager.AddComponent<CarInitEnableActionPhase>();
    carInit.initSpawnPoint = layout.spawnPoint;
    carInit.vehicleManager = &vehicles;
    carInit.defaultCarPrefab = CarTemplates::RocketCar();
    if (recordCars) {
        carInit.recordCarModels = CarModels::All();
        carInit.recordWheelModels = WheelModels::All();
    }
    return carInit;
}

// The chase camera first; the camera button switches to a camera carried
// behind the car that turns with it.
CameraSwitcher& ActionPhaseScene::AddCameras(eng::World& world, CarInitEnableActionPhase& carInit,
                                             AudioManager& sounds) {
    GameObject& chase = world.CreateGameObject("Main Camera");
    ContactTags::Set(chase, ContactTag::MainCamera);
    auto& controller = chase.AddComponent<eng::VehicleCameraController>();
    controller.followDistance = 7.5f;
    controller.followHeight = 2.8f;
    AddLens(chase);
    AddFreeLook(world, chase, controller, carInit);  // turned before the shake offsets it
    chase.AddComponent<VehicleCameraShake>();

    GameObject& rig = world.CreateGameObject("Follow Camera Rig");
    auto& follower = rig.AddComponent<Follower>();
    follower.maxVelLerpOnFloor = 6.0f;
    follower.maxVelLerpOnAir = 0.1f;
    GameObject& lens = world.CreateGameObject("Follow Camera");
    lens.transform().SetParent(&rig.transform(), false);
    lens.transform().SetLocalPosition({0.0f, 2.4f, -6.5f});
    lens.transform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
    AddLens(lens);
    rig.SetActive(false);

    auto& switcher = world.CreateGameObject("CameraSwitcher").AddComponent<CameraSwitcher>();
    switcher.cameras = {&chase, &rig};
    switcher.audioManager = &sounds;

    eng::Handle<eng::VehicleCameraController> chaseCamera = &controller;
    eng::Handle<Follower> follow = &follower;
    carInit.carCreated.Subscribe([chaseCamera, follow](GameObject& car) {
        if (auto* camera = chaseCamera.get()) {
            camera->target = &car.transform();
            camera->SnapToTarget();
        }
        if (auto* f = follow.get()) {
            f->influencer = &car.transform();
            f->vehicle = car.GetComponent<eng::VehicleController>();
            f->rb = car.GetComponent<eng::Rigidbody>();
        }
    });
    return switcher;
}

EscapeSceneLoad& ActionPhaseScene::AddSceneFlow(eng::World& world) {
    GameObject& flow = world.CreateGameObject("Scene Flow");
    auto& back = flow.AddComponent<EscapeSceneLoad>();
    back.sceneLoader = &flow.AddComponent<NewSceneLoad>();
    back.targetSceneIndex = kBackSceneIndex;
    return back;
}
