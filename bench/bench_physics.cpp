// One physics step of one car driving a circle on an arena-sized floor
// among 200 static colliders and N trigger pickups resting on the floor,
// as whole frames of one step each (the car's controller, the Bullet step
// and the contact events). Reported per step and as steps per second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace {

using namespace eng;

constexpr float kStep = 0.02f;

void BuildArena(World& world, int pickups) {
    GameObject& floor = world.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3{400, 1, 400});
    // Obstacles (walls, ramps, crates) on a ring outside the car's circle.
    for (int i = 0; i < 200; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 200.0f;
        const float r = 70.0f + 50.0f * static_cast<float>(i % 5);
        GameObject& box = world.CreateGameObject("Obstacle");
        box.transform().SetPositionAndRotation({r * std::cos(a), 1.0f, r * std::sin(a)},
                                               Quaternion::Euler(static_cast<float>(i % 3) * 10.0f, a * 57.3f, 0));
        box.AddComponent<BoxCollider>(Vector3{2.0f + static_cast<float>(i % 4), 2, 1.0f + static_cast<float>(i % 3)});
    }
    // Pickups lie on the floor: a third of them on the car's path.
    for (int i = 0; i < pickups; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(pickups);
        const float r = i % 3 == 0 ? 30.0f : 10.0f + static_cast<float>(i % 17) * 10.0f;
        GameObject& coin = world.CreateGameObject("Coin");
        coin.SetLayer(8);
        coin.transform().SetPosition({r * std::cos(a), 0.4f, r * std::sin(a)});
        coin.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
    }
}

VehicleController& BuildCar(World& world) {
    GameObject& car = world.CreateGameObject("Car");
    car.transform().SetPosition({30, 0.4f, 0});
    car.AddComponent<BoxCollider>(Vector3{1.8f, 0.6f, 4.2f}).SetCenter({0, 0.45f, 0});
    auto& rb = car.AddComponent<Rigidbody>();
    rb.SetMass(1500);
    rb.SetCollisionDetection(Rigidbody::CollisionDetection::Continuous);
    auto& vc = car.AddComponent<VehicleController>();
    for (Vector3 p : {Vector3{-0.8f, 0, 1.35f}, Vector3{0.8f, 0, 1.35f}, Vector3{-0.8f, 0, -1.35f}, Vector3{0.8f, 0, -1.35f}}) {
        VehicleWheel w;
        w.position = p;
        w.front = w.steer = p.z > 0;
        vc.wheels.push_back(w);
    }
    return vc;
}

void BM_PhysicsStepCarInArena(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    world.clock().fixedDeltaTime = kStep;
    PhysicsSystem& physics = world.AddSystem<PhysicsSystem>();
    BuildArena(world, static_cast<int>(state.range(0)));
    VehicleController& car = BuildCar(world);
    car.SetThrottleInput(1.0f);
    car.maxSpeedForward = 20.0f;
    car.SetSteerInput(0.5f);
    world.Run(3.0f, kStep);
    const long before = physics.stepCount();
    for (auto _ : state) world.Frame(kStep);
    if (physics.stepCount() - before != static_cast<long>(state.iterations())) state.SkipWithError("not one step per frame");
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["car_speed"] = car.speed();
}

}  // namespace

BENCHMARK(BM_PhysicsStepCarInArena)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
