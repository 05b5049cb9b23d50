/*
 * Runs the rocket flame effect on a test car and checks two things it shows: the light it lays on
 * the floor, and its size. The fixture places a floor and a held car, then creates the flame on
 * the car's first rocket anchor. Each test calls Begin and then steps frames, since the light and
 * the size are read only after frames have run.
 */
#include <gtest/gtest.h>

#include "game/scenes/CarEffects.h"
#include "game/vehicle/ParticleEffects.h"
#include "game/vehicle/RocketFlame.h"
#include "game/vehicle/RocketPresentation.h"
#include "RocketCarFixture.h"

namespace {

// The car's real flame on a nozzle at the tail, the car held still a metre
// above a floor.
struct RocketFlameTest : RocketCarFixture {
    eng::ParticleSystem* flame = nullptr;
    RocketFlame* logic = nullptr;

    RocketFlameTest() {
        eng::GameObject& floor = world.CreateGameObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        // The box is 1 high and centred at -0.5, so its top lies at y = 0; the light's expected
        // height of 0.03 counts from there.
        floor.AddComponent<eng::BoxCollider>(eng::Vector3{40.0f, 1.0f, 40.0f});
        car->transform().SetPosition({0.0f, 1.0f, 0.0f});
        // Kinematic, so gravity cannot pull the car down and change the flame's distance to the
        // floor.
        rb->SetKinematic(true);
        rocket->upgrades.minRocketContinuosForceCoef = 12.0f;
        rocket->upgrades.maxRocketContinuosForceCoef = 20.0f;
        flame = ParticleEffects::Create(world, CarEffects::Flame("Rocket Flame", true, 1.0f, 160.0f, 1.0f),
                                        car->GetComponent<RocketPresentation>()->effects.rocketAnchors[0].get(), 1.0f)
                    .get();
        logic = flame->gameObject().GetComponent<RocketFlame>();
    }
    // Dereferences logic unchecked, so a test must first know that the flame carries a
    // RocketFlame.
    eng::Transform& Light() const { return *logic->groundLight.get(); }
};

TEST_F(RocketFlameTest, TheGroundUnderTheFlameIsLitWhileItBurnsAndDarkAfter) {
    ASSERT_NE(logic, nullptr);
    Begin();
    Frame(5);
    EXPECT_FALSE(Light().gameObject().activeSelf()) << "no light before the flame burns";
    flame->Play();
    Frame(10);
    ASSERT_TRUE(Light().gameObject().activeSelf());
    EXPECT_NEAR(Light().position().y, 0.03f, 0.01f) << "laid on the floor, not on the car";
    EXPECT_GT(Light().localScale().x, 0.5f);
    flame->Stop();
    Frame(15);
    EXPECT_FALSE(Light().gameObject().activeSelf()) << "faded out with the flame";
}

// The upgrades' force reaches the picture: the strongest rocket's flame is
// larger than the weakest's by the ratio of their sizes.
TEST_F(RocketFlameTest, AStrongerRocketShowsALargerFlame) {
    Begin();
    // Force is mass times coefficient, so 12 gives the weakest rocket and 20 the strongest, whose
    // thrust share must be 1.
    rocket->rocketContinuosForce = kMass * rocket->upgrades.minRocketContinuosForceCoef;
    Frame();
    const float weakest = flame->main.startSize.max;
    rocket->rocketContinuosForce = kMass * rocket->upgrades.maxRocketContinuosForceCoef;
    Frame();
    EXPECT_NEAR(flame->main.startSize.max / weakest, RocketFlame::SizeFor(1.0f) / RocketFlame::SizeFor(0.0f), 1e-4f);
    EXPECT_FLOAT_EQ(RocketFlame::ThrustShare(*rocket, kMass), 1.0f);
}

}  // namespace
