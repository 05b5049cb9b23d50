#include "game/scenes/TestArenaScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "game/camera/VehicleCameraShake.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneSoundLists.h"
#include "game/scenes/CarTemplates.h"
#include "game/vehicle/VehicleRocket.h"

using eng::Vector3;

namespace {

eng::MaterialPtr Paint(const std::string& name, eng::Color color, float roughness) {
    auto m = std::make_shared<eng::Material>(name);
    m->SetColor("_Color", color);
    m->SetFloat("_Roughness", roughness);
    return m;
}

// Concrete for the ground, painted tones for what the car jumps and climbs.
eng::MaterialPtr Concrete() { return Paint("Concrete", {0.62f, 0.64f, 0.68f}, 0.85f); }
eng::MaterialPtr Teal() { return Paint("Teal", {0.16f, 0.55f, 0.58f}, 0.6f); }
eng::MaterialPtr Sand() { return Paint("Sand", {0.86f, 0.72f, 0.45f}, 0.7f); }

eng::GameObject& Block(eng::World& world, const std::string& name, Vector3 size, Vector3 position, Vector3 euler,
                       eng::MaterialPtr look) {
    eng::GameObject& block = world.CreateGameObject(name);
    block.transform().SetPositionAndRotation(position, eng::Quaternion::Euler(euler));
    block.AddComponent<eng::BoxCollider>(size);
    block.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Box(size), std::move(look));
    return block;
}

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
    if (auto* rocket = car.GetComponent<VehicleRocket>()) rocket->audioManager = &sounds;
    BuildCamera(world, car);
}

// A thick floor, so a car slammed down at full speed cannot pass through.
void TestArenaScene::BuildGround(eng::World& world) {
    auto floor = Concrete();
    floor->SetFloat("_TileSize", 4.0f);
    Block(world, "Floor", {240.0f, 2.0f, 240.0f}, {0.0f, -1.0f, 0.0f}, {}, floor);
}

// 12 degrees over 9 m, 40 m ahead of the spawn.
void TestArenaScene::BuildRamp(eng::World& world) {
    const float angle = 12.0f;
    const float length = 9.0f;
    const float rise = std::sin(angle * eng::Mathf::Deg2Rad) * length;
    Block(world, "Ramp", {6.0f, 0.6f, length}, {0.0f, rise * 0.5f - 0.2f, 40.0f}, {-angle, 0.0f, 0.0f}, Sand());
}

// Curls from the floor up to vertical in ten facets of 9 degrees on a
// radius of 8 m, then goes on as a 14 m wall, 30 m to the right.
void TestArenaScene::BuildQuarterPipe(eng::World& world) {
    const float radius = 8.0f;
    const float x0 = 30.0f;
    const int facets = 10;
    const float facetLength = radius * (eng::Mathf::PI / 2.0f) / static_cast<float>(facets) + 0.05f;
    auto look = Teal();
    for (int i = 0; i < facets; ++i) {
        const float mid = (static_cast<float>(i) + 0.5f) * (90.0f / static_cast<float>(facets));
        const float a = mid * eng::Mathf::Deg2Rad;
        // Facet centres on the circle about (x0, radius), tilted to its tangent,
        // pushed out by half their thickness.
        const Vector3 onCircle{x0 + radius * std::sin(a), radius - radius * std::cos(a), 0.0f};
        const Vector3 outward{std::sin(a), -std::cos(a), 0.0f};
        Block(world, "Quarter Pipe " + std::to_string(i), {facetLength, 0.5f, 20.0f}, onCircle + outward * 0.25f,
              {0.0f, 0.0f, mid}, look);
    }
    Block(world, "Wall", {0.5f, 14.0f, 20.0f}, {x0 + radius + 0.25f, radius + 7.0f, 0.0f}, {}, look);
}

// A low pad where a car turned over lands on its roof.
void TestArenaScene::BuildRoofPad(eng::World& world) {
    Block(world, "Roof Pad", {8.0f, 0.4f, 8.0f}, {-20.0f, 0.2f, 0.0f}, {}, Sand());
}

eng::GameObject& TestArenaScene::BuildCar(eng::World& world) {
    eng::GameObject& car = world.Instantiate(CarTemplates::RocketCar());
    car.transform().SetPosition({kSpawnX, 0.1f, kSpawnZ});
    return car;
}
