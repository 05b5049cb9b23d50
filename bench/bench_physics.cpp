// One physics step of one car driving a circle on an arena-sized floor
// among 200 static colliders and N trigger pickups resting on the floor,
// as whole frames of one step each (the car's controller, the Bullet step
// and the contact events). Reported per step and as steps per second, and
// at the end beside the targets: at least 150k steps/s with 300 pickups,
// and pickups costing no more than a tenth of the step rate.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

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
    for (Vector3 p :
         {Vector3{-0.8f, 0, 1.35f}, Vector3{0.8f, 0, 1.35f}, Vector3{-0.8f, 0, -1.35f}, Vector3{0.8f, 0, -1.35f}}) {
        VehicleWheel w;
        w.position = p;
        w.front = w.steer = p.z > 0;
        vc.wheels.push_back(w);
    }
    return vc;
}

// With `wholeFrames` each iteration is a frame of the world (every
// component's hooks, then the step); without, only what one physics step
// of the car costs: its controller's FixedUpdate and the physics system's
// step with its contact events.
void BM_PhysicsStepCarInArena(benchmark::State& state, bool wholeFrames) {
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
    for (auto _ : state) {
        if (wholeFrames) {
            world.Frame(kStep);
        } else {
            static_cast<Component&>(car).FixedUpdate();
            physics.FixedStep(world, kStep);
        }
    }
    if (physics.stepCount() - before != static_cast<long>(state.iterations()))
        state.SkipWithError("not one step per frame");
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["steps_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["car_speed"] = car.speed();
}

BENCHMARK_CAPTURE(BM_PhysicsStepCarInArena, step, false)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PhysicsStepCarInArena, frame, true)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

// Keeps the steps per second of each pickup count (the median when runs
// are repeated) for the lines printed after the table.
class StepRateReporter : public benchmark::ConsoleReporter {
public:
    // Without colours, so that the target lines after the table are plain
    // text in a log too.
    StepRateReporter() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, double> stepsPerSecond;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto it = r.counters.find("steps_per_s");
            if (it == r.counters.end()) continue;
            const bool repeated = r.repetitions > 1;
            if (repeated ? r.aggregate_name == "median" : r.run_type == Run::RT_Iteration)
                stepsPerSecond[r.run_name.function_name + "/" + r.run_name.args] = it->second.value;
        }
    }
};

void PrintTargets(const std::map<std::string, double>& rate, const std::string& kind) {
    const std::string name = "BM_PhysicsStepCarInArena/" + kind;
    const auto none = rate.find(name + "/0"), many = rate.find(name + "/300");
    if (many == rate.end()) return;
    std::printf("%s, 300 pickups: %.0fk steps/s (target: at least 150k)\n", kind.c_str(), many->second / 1e3);
    if (none != rate.end() && none->second > 0.0)
        std::printf("%s, 300 pickups against none: %.2f of the step rate (target: at least 0.90)\n", kind.c_str(),
                    many->second / none->second);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    StepRateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* kind : {"step", "frame"}) PrintTargets(reporter.stepsPerSecond, kind);
    return 0;
}
