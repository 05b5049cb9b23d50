#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneSoundLists.h"
#include "game/scenes/CarTemplates.h"
#include "game/vehicle/NitrousSystem.h"
#include "game/vehicle/VehicleRocket.h"

// A rocket car on the headless world with real physics, stepped one 0.02 s
// physics step per frame. Its effects are small particle systems so their
// playing and emitting states are real; its sounds are the action phase's
// list.
struct RocketCarFixture : ::testing::Test {
    static constexpr float kStep = 0.02f;
    static constexpr float kMass = 1000.0f;

    eng::World world;
    eng::PhysicsSystem& physics = eng::PhysicsSystem::Of(world);
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    AudioManager* sounds = nullptr;
    eng::GameObject* car = nullptr;
    eng::Rigidbody* rb = nullptr;
    eng::VehicleController* controller = nullptr;
    NitrousSystem* nitrous = nullptr;
    VehicleRocket* rocket = nullptr;

    RocketCarFixture() {
        eng::AudioSystem::Install(world, true);
        sounds = &SceneSoundLists::AddActionPhase(world);
        world.BeginBatch();
        car = &world.CreateGameObject("Car");
        car->transform().SetPosition({0.0f, 20.0f, 0.0f});
        rb = &car->AddComponent<eng::Rigidbody>();
        rb->SetMass(kMass);
        rb->SetSleepThreshold(0.0f);
        car->AddComponent<eng::BoxCollider>(eng::Vector3{2.0f, 1.0f, 4.0f});
        controller = &car->AddComponent<eng::VehicleController>();
        controller->wheels.resize(4);
        controller->SetEnabled(false);
        nitrous = &car->AddComponent<NitrousSystem>();
        nitrous->nitroConsumptions = {-3.0f, -2.0f};
        nitrous->maxNitrous = 10.0f;
        nitrous->refillRate = 0.0f;
        rocket = &car->AddComponent<VehicleRocket>();
        AddEffects();
        world.EndBatch();
    }

    // One anchor with a looping continuous flame, a short impulse burst and
    // a back-fire, and two contrail points.
    void AddEffects() {
        auto anchor = [this](const char* name) {
            eng::GameObject& point = world.CreateGameObject(name);
            point.transform().SetParent(&car->transform(), false);
            return &point.transform();
        };
        RocketEffects fx;
        fx.rocketAnchors = {anchor("Rocket Point")};
        fx.contrailAnchors = {anchor("Contrail L"), anchor("Contrail R")};
        fx.jumpAnchor = anchor("Jump Point");
        fx.smashAnchor = anchor("Smash Point");
        // The rocket's effects wait for the car; the jump and smash
        // effects are made when they happen and play at once.
        fx.continuousRocket = Effect("Flame", true, 1.0f, false);
        fx.impulseRocket = Effect("Impulse", false, 0.3f, false);
        fx.backFire = Effect("BackFire", false, 0.2f, false);
        fx.contrail = Effect("Contrail", true, 1.0f, false);
        fx.jump = Effect("Dust", false, 0.3f, true);
        fx.smashInit = Effect("SmashInit", false, 0.3f, true);
        fx.smashEnd = Effect("SmashEnd", false, 0.3f, true);
        CarTemplates::AddPresentation(*car, std::move(fx), sounds);
    }

    static eng::Prefab Effect(const char* name, bool loop, float duration, bool playOnAwake) {
        return {name, [loop, duration, playOnAwake](eng::GameObject& o) {
                    auto& ps = o.AddComponent<eng::ParticleSystem>();
                    ps.main.loop = loop;
                    ps.main.duration = duration;
                    ps.main.playOnAwake = playOnAwake;
                    ps.main.startLifetime = 0.2f;
                    ps.emission.rateOverTime = 50.0f;
                }};
    }

    // The controller is switched off in these cases, so the wheels' grounded
    // flags are the test's to set.
    void SetGrounded(int count) {
        for (std::size_t i = 0; i < controller->wheels.size(); ++i)
            controller->wheels[i].grounded = static_cast<int>(i) < count;
    }

    // Runs the start frame; afterwards each Frame() is one physics step.
    void Begin() { world.Frame(0.0f); }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(kStep);
    }
    void Press(const char* control, float value = 1.0f) { ASSERT_TRUE(input.SetControl(control, value)) << control; }
    // Down for one frame, so the next frame's step acts on the latch.
    void Tap(const char* control) {
        Press(control);
        Frame();
        Press(control, 0.0f);
    }
    void Stick(float x, float y) { ASSERT_TRUE(input.SetControl("<Gamepad>/leftStick", eng::Vector2{x, y})); }

    eng::Vector3 LocalVelocity() const { return car->transform().InverseTransformDirection(rb->velocity()); }
    eng::Vector3 LocalAngularVelocity() const {
        return car->transform().InverseTransformDirection(rb->angularVelocity());
    }
    float JumpSpeed(float height) const {
        return std::sqrt(height * 1000000.0f * 2.0f * -physics.gravity().y * rocket->drive.gravityScale) / kMass;
    }
};
