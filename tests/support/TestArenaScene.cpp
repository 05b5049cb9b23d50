#include "tests/support/TestArenaScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneSoundLists.h"
#include "game/camera/VehicleCameraShake.h"
#include "game/scenes/Block.h"
#include "game/scenes/CarTemplates.h"
#include "game/scenes/Paint.h"
#include "game/scenes/QuarterPipe.h"
#include "game/vehicle/VehicleRocket.h"

using eng::Vector3;

namespace {

// Painted tones for what the car jumps and climbs.
eng::MaterialPtr Teal() { return Paint{.name = "Teal", .color = {0.16f, 0.55f, 0.58f}, .roughness = 0.6f}.Make(); }
eng::MaterialPtr Sand() { return Paint{.name = "Sand", .color = {0.86f, 0.72f, 0.45f}, .roughness = 0.7f}.Make(); }

void BuildLighting(eng::World& world) {
    world.CreateGameObject("Environment").AddComponent<eng::Environment>();
    eng::GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
    eng::Light& light = sun.AddComponent<eng::Light>();
    light.color = {1.0f, 0.93f, 0.8f, 1.0f};
    light.intensity = 1.1f;
    light.shadowDistance = 60.0f;
}

// The chase camera, shaken by the car's jumps, smashes and impacts.
void BuildCamera(eng::World& world, eng::GameObject& car) {
    eng::GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition(car.transform().position() + Vector3{0.0f, 3.0f, -8.0f});
    auto& chase = cam.AddComponent<eng::VehicleCameraController>();
    chase.target = &car.transform();
    chase.followDistance = 7.5f;
    chase.followHeight = 2.8f;
    cam.AddComponent<eng::Camera>().fieldOfView = 60.0f;
    eng::Bloom& bloom = cam.AddComponent<eng::Bloom>();
    bloom.SetThreshold(0.95f);
    bloom.SetIntensity(0.8f);
    cam.AddComponent<VehicleCameraShake>();
}

}  // namespace

void TestArenaScene::Build(eng::World& world) {
    BuildLighting(world);
    BuildGround(world);
    BuildRamp(world);
    BuildQuarterPipe(world);
    BuildRoofPad(world);
    AudioManager& sounds = SceneSoundLists::AddActionPhase(world);
    eng::GameObject& car = BuildCar(world);
    CarTemplates::SetSounds(car, &sounds);
    BuildCamera(world, car);
}

// A thick floor, so a car slammed down at full speed cannot pass through.
void TestArenaScene::BuildGround(eng::World& world) {
    auto floor = Paint{.name = "Concrete", .color = {0.62f, 0.64f, 0.68f}, .roughness = 0.85f, .tileSize = 4.0f}.Make();
    Block{.name = "Floor", .size = {240.0f, 2.0f, 240.0f}, .position = {0.0f, -1.0f, 0.0f}, .look = floor}.Build(world);
}

// 12 degrees over 9 m, 40 m ahead of the spawn.
void TestArenaScene::BuildRamp(eng::World& world) {
    const float angle = 12.0f;
    const float length = 9.0f;
    const float rise = std::sin(angle * eng::Mathf::Deg2Rad) * length;
    Block{.name = "Ramp",
          .size = {6.0f, 0.6f, length},
          .position = {0.0f, rise * 0.5f - 0.2f, 40.0f},
          .euler = {-angle, 0.0f, 0.0f},
          .look = Sand()}
        .Build(world);
}

// Curls from the floor up to vertical in ten facets of 9 degrees on a
// radius of 8 m, then goes on as a 14 m wall, 30 m to the right.
void TestArenaScene::BuildQuarterPipe(eng::World& world) {
    QuarterPipe{
        .foot = {30.0f, 0.0f, 0.0f}, .radius = 8.0f, .length = 20.0f, .facets = 10, .wallHeight = 14.0f, .look = Teal()}
        .Build(world);
}

// A low pad where a car turned over lands on its roof.
void TestArenaScene::BuildRoofPad(eng::World& world) {
    Block{.name = "Roof Pad", .size = {8.0f, 0.4f, 8.0f}, .position = {-20.0f, 0.2f, 0.0f}, .look = Sand()}.Build(
        world);
}

eng::GameObject& TestArenaScene::BuildCar(eng::World& world) {
    eng::GameObject& car = world.Instantiate(CarTemplates::RocketCar());
    car.transform().SetPosition({kSpawnX, 0.1f, kSpawnZ});
    return car;
}
