#include "game/scenes/ActionPhaseScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "engine/vehicle/VehicleManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneSoundLists.h"
#include "game/camera/CameraSwitcher.h"
#include "game/camera/Follower.h"
#include "game/camera/VehicleCameraShake.h"
#include "game/scenes/ArenaBuilder.h"
#include "game/scenes/CarTemplates.h"
#include "game/scenes/StartupScene.h"
#include "game/startup/EscapeSceneLoad.h"
#include "game/startup/NewSceneLoad.h"
#include "game/vehicle/CarInitEnableActionPhase.h"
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

}  // namespace

void ActionPhaseScene::Build(eng::World& world) {
    world.CreateGameObject("ActionPhase");
    // A development start straight into this scene brings the run's
    // services along; coming from the start-up they already exist.
    StartupScene::AddPersistentServices(world);
    const ArenaLayout layout = ArenaBuilder::Build(world);
    AudioManager& sounds = SceneSoundLists::AddActionPhase(world);
    CarInitEnableActionPhase& carInit = AddCar(world, layout);
    carInit.carCreated.Subscribe([audio = eng::Handle<AudioManager>(&sounds)](GameObject& car) {
        if (auto* rocket = car.GetComponent<VehicleRocket>()) rocket->audioManager = audio;
    });
    AddCameras(world, carInit, sounds);
    AddSceneFlow(world);
}

CarInitEnableActionPhase& ActionPhaseScene::AddCar(eng::World& world, const ArenaLayout& layout) {
    GameObject& manager = world.CreateGameObject("VehicleManager");
    auto& vehicles = manager.AddComponent<eng::VehicleManager>();
    auto& carInit = manager.AddComponent<CarInitEnableActionPhase>();
    carInit.initSpawnPoint = layout.spawnPoint;
    carInit.vehicleManager = &vehicles;
    carInit.defaultCarPrefab = CarTemplates::RocketCar();
    return carInit;
}

// The chase camera first; the camera button switches to a camera carried
// behind the car that turns with it.
void ActionPhaseScene::AddCameras(eng::World& world, CarInitEnableActionPhase& carInit, AudioManager& sounds) {
    GameObject& chase = world.CreateGameObject("Main Camera");
    chase.SetTag("MainCamera");
    auto& controller = chase.AddComponent<eng::VehicleCameraController>();
    controller.followDistance = 7.5f;
    controller.followHeight = 2.8f;
    AddLens(chase);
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
            f->vehicleRocket = car.GetComponent<VehicleRocket>();
            f->rb = car.GetComponent<eng::Rigidbody>();
        }
    });
}

void ActionPhaseScene::AddSceneFlow(eng::World& world) {
    GameObject& flow = world.CreateGameObject("Scene Flow");
    auto& back = flow.AddComponent<EscapeSceneLoad>();
    back.sceneLoader = &flow.AddComponent<NewSceneLoad>();
    back.targetSceneIndex = kBackSceneIndex;
}
