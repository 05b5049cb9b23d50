#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/action/CarContacts.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SceneSoundLists.h"
#include "game/scenes/ArenaBuilder.h"
#include "game/scenes/CarTemplates.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"
#include "game/vehicle/VehicleRocket.h"
#include "StateTestSupport.h"

namespace {

constexpr float kStep = 0.02f;
// The arena's first ramp: its foot at z = -18, its top edge 2.6 m up at z = -6.
constexpr float kRampFootZ = -18.0f;
constexpr float kRampTopZ = -6.0f;

// How fast each solid contact the car starts came in along its normal:
// a hit drives into the surface, a graze slides along it.
struct ContactLog : eng::Component {
    float fastestApproach = 0.0f;
    std::string fastestWith;
    void OnCollisionEnter(const eng::Collision& c) override {
        for (const eng::ContactPoint& p : c.contacts) {
            const float approach = -eng::Vector3::Dot(c.relativeVelocity, p.normal);
            if (approach <= fastestApproach) continue;
            fastestApproach = approach;
            fastestWith = c.gameObject->name();
        }
    }
};

class RampClimb : public ::testing::TestWithParam<float> {};

// The new player's car, on the arena's own first ramp, reaches its foot at
// the speed of the case with the throttle held.
TEST_P(RampClimb, AFastCarClimbsTheArenaRampWithoutStallingOrHittingIt) {
    const float speed = GetParam();
    TempDataDir dataDir;
    eng::World world;
    eng::PhysicsSystem::Of(world);
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    eng::AudioSystem::Install(world, true);
    world.BeginBatch();
    world.CreateGameObject("DataController").AddComponent<DataController>().gameData = InitialRecord::NewPlayer();
    ArenaBuilder::Build(world);
    AudioManager& sounds = SceneSoundLists::AddActionPhase(world);
    eng::GameObject& car = world.Instantiate(CarTemplates::RocketCar());
    car.transform().SetPosition({0.0f, 0.1f, kRampFootZ - 30.0f});
    CarTemplates::SetSounds(car, &sounds);
    auto& contacts = car.AddComponent<ContactLog>();
    world.EndBatch();
    for (int i = 0; i < 75; ++i) world.Frame(kStep);  // settle on the wheels
    ASSERT_LT(contacts.fastestApproach, 1.0f) << "the car settled on its wheels";

    auto& rb = *car.GetComponent<eng::Rigidbody>();
    ASSERT_TRUE(input.SetControl("<Keyboard>/n", 1.0f));
    rb.SetVelocity({0.0f, 0.0f, speed});
    float slowest = speed;
    int steps = 0;
    for (; steps < 150 && car.transform().position().z < kRampTopZ; ++steps) {
        const float z = car.transform().position().z;
        world.Frame(kStep);
        const float progress = (car.transform().position().z - z) / kStep;
        if (z > kRampFootZ - 3.0f) slowest = std::min(slowest, progress);
    }
    EXPECT_LT(steps, 150) << "the car never reached the top of the ramp";
    EXPECT_GT(slowest, 0.6f * speed) << "forward progress stalled on the ramp";
    // The shell's nose may brush the slope where it starts, but the ramp is
    // never hit: nothing comes in along a contact normal at an impact's speed.
    EXPECT_LT(contacts.fastestApproach, CarContacts::kImpactMin) << "hit " << contacts.fastestWith;
}

INSTANTIATE_TEST_SUITE_P(Speeds, RampClimb, ::testing::Values(12.0f, 20.0f, 26.0f, 29.0f, 32.0f, 40.0f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "ms"; });

}  // namespace
