#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/AudioManager.h"
#include "game/scenes/CarTemplates.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"
#include "game/vehicle/NitrousSystem.h"
#include "game/vehicle/VehicleRocket.h"
#include "StateTestSupport.h"
#include "tests/support/TestArenaScene.h"

// The tuned car in the test arena, on the real wheels and physics, with a
// new player's record in the data controller: the car a player gets on
// the first start, with the upgrades and nitrous store sized from it.
struct RocketArena : ::testing::Test {
    static constexpr float kStep = 0.02f;
    TempDataDir dataDir;
    eng::World world;
    eng::PhysicsSystem& physics = eng::PhysicsSystem::Of(world);
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    DataController* data = nullptr;
    VehicleRocket* rocket = nullptr;
    eng::Rigidbody* rb = nullptr;
    eng::VehicleController* controller = nullptr;
    NitrousSystem* nitrous = nullptr;
    AudioManager* sounds = nullptr;

    RocketArena() {
        eng::AudioSystem::Install(world, true);
        world.BeginBatch();
        data = &world.CreateGameObject("DataController").AddComponent<DataController>();
        data->gameData = InitialRecord::NewPlayer();
        TestArenaScene::Build(world);
        world.EndBatch();
        sounds = world.FindFirst<AudioManager>();
        TakeCar(*world.FindFirst<VehicleRocket>());
    }
    // A new car from the template at the spawn, sized from the record as
    // it is now.
    void ReplaceCar() {
        world.DestroyImmediate(rocket->gameObject());
        eng::GameObject& car = world.Instantiate(CarTemplates::RocketCar());
        car.transform().SetPosition({TestArenaScene::kSpawnX, 0.1f, TestArenaScene::kSpawnZ});
        CarTemplates::SetSounds(car, sounds);
        TakeCar(*car.GetComponent<VehicleRocket>());
    }
    void TakeCar(VehicleRocket& car) {
        rocket = &car;
        rb = rocket->gameObject().GetComponent<eng::Rigidbody>();
        controller = rocket->gameObject().GetComponent<eng::VehicleController>();
        nitrous = rocket->gameObject().GetComponent<NitrousSystem>();
        Run(2.0f);  // settle on the wheels
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) world.Frame(kStep);
    }
    void Press(const char* control, float value = 1.0f) { ASSERT_TRUE(input.SetControl(control, value)) << control; }
    void Tap(const char* control) {
        Press(control);
        world.Frame(kStep);
        Press(control, 0.0f);
    }
    void Stick(float x, float y) { ASSERT_TRUE(input.SetControl("<Gamepad>/leftStick", eng::Vector2{x, y})); }
    float Height() const { return rocket->transform().position().y; }
    float ForwardSpeed() const { return controller->speed(); }
};
