// One physics step of the rocket car in the test arena: the wheeled-vehicle
// controller's step plus the car's own skill step, timed between two marker
// components that sit before and after them on the car, while a script
// keeps the car jumping, flipping and boosting. The whole frame (with
// Bullet's simulation) is reported beside it, and the same for a car that
// only drives, for comparison.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "game/audio/AudioManager.h"
#include "game/scenes/CarTemplates.h"
#include "game/vehicle/VehicleRocket.h"
#include "tests/support/TestArenaScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
constexpr int kCycle = 150;  // steps: jump, flip, burn, impulse, land

Clock::time_point stepStart;
double carSeconds = 0.0;

struct StepStart : eng::Component {
    void FixedUpdate() override { stepStart = Clock::now(); }
};
struct StepEnd : eng::Component {
    void FixedUpdate() override { carSeconds += std::chrono::duration<double>(Clock::now() - stepStart).count(); }
};

struct Arena {
    eng::World world;
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    eng::GameObject* car = nullptr;

    Arena() {
        eng::Log::SetConsole(false);
        eng::PhysicsSystem::Of(world);
        eng::AudioSystem::Install(world, true);
        world.BeginBatch();
        TestArenaScene::Build(world);
        world.EndBatch();
        // A timed twin of the arena's car, its controller and skill steps
        // between the two markers.
        world.Destroy(world.FindFirst<VehicleRocket>()->gameObject());
        eng::Prefab timed{"Timed Car", [](eng::GameObject& o) {
                              o.AddComponent<StepStart>();
                              CarTemplates::RocketCar().build(o);
                              o.AddComponent<StepEnd>();
                          }};
        car = &world.Instantiate(timed);
        CarTemplates::SetSounds(*car, world.FindFirst<AudioManager>());
        Restart();
        for (int i = 0; i < 100; ++i) world.Frame(kStep);
    }

    void Restart() {
        car->transform().SetPositionAndRotation({0.0f, 0.1f, -60.0f}, eng::Quaternion::identity());
        auto* body = car->GetComponent<eng::Rigidbody>();
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }

    void Set(const char* control, float value) { input.SetControl(control, value); }

    // The skill script, by step within the cycle.
    void Script(int step) {
        Set("<Keyboard>/n", 1.0f);
        Set("<Keyboard>/h", step == 20 || step == 33 ? 1.0f : 0.0f);
        input.SetControl("<Gamepad>/leftStick", eng::Vector2{0.0f, step >= 33 && step < 36 ? 1.0f : 0.0f});
        Set("<Keyboard>/b", step >= 70 && step < 100 ? 1.0f : 0.0f);
        Set("<Keyboard>/f", step == 110 ? 1.0f : 0.0f);
        if (step == 0) Restart();
    }
};

void RunSteps(benchmark::State& state, bool skills) {
    Arena arena;
    int step = 0;
    double frameSeconds = 0.0;
    long steps = 0, airborne = 0, flipping = 0, burning = 0;
    const VehicleRocket& rocket = *arena.car->GetComponent<VehicleRocket>();
    eng::VehicleController& controller = *arena.car->GetComponent<eng::VehicleController>();
    carSeconds = 0.0;
    for (auto _ : state) {
        if (skills)
            arena.Script(step);
        else
            arena.Set("<Keyboard>/n", 1.0f);
        if (!skills && step == 0) arena.Restart();
        // Full throttle straight on the controller, in both cases.
        controller.SetThrottleInput(1.0f);
        const double carBefore = carSeconds;
        const auto start = Clock::now();
        arena.world.Frame(kStep);
        frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(carSeconds - carBefore);
        ++steps;
        airborne += rocket.totalGroundedWheels == 0;
        flipping += rocket.isFlipingForward;
        burning += rocket.burn == VehicleRocket::Burn::Burning;
        step = (step + 1) % kCycle;
    }
    // What the car was doing, so a script that stopped working shows.
    state.counters["airborne_share"] = static_cast<double>(airborne) / static_cast<double>(steps);
    state.counters["flip_share"] = static_cast<double>(flipping) / static_cast<double>(steps);
    state.counters["burn_share"] = static_cast<double>(burning) / static_cast<double>(steps);
    state.counters["end_speed"] = arena.car->GetComponent<eng::Rigidbody>()->velocity().magnitude();
    state.counters["car_step_us"] = carSeconds / static_cast<double>(steps) * 1e6;
    state.counters["frame_us"] = frameSeconds / static_cast<double>(steps) * 1e6;
}

void BM_RocketSkillsStep(benchmark::State& state) { RunSteps(state, true); }
void BM_RocketPlainDrivingStep(benchmark::State& state) { RunSteps(state, false); }

}  // namespace

BENCHMARK(BM_RocketSkillsStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15000);
BENCHMARK(BM_RocketPlainDrivingStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(15000);
BENCHMARK_MAIN();
