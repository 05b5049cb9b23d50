/*
 * Exercises the nitrous store: paying for uses, draining, refilling, upgrades and the bar that
 * shows it. Most tests set the fields and call the methods directly without running a frame, so
 * the start-up that fills the store does not disturb their values. The last two run a frame of
 * zero length to get that start-up without any time passing.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/state/CarData.h"
#include "game/vehicle/NitrousSystem.h"

namespace {
struct NitrousFixture : ::testing::Test {
    eng::World world;
    // Initialised from world, so it must stay declared after it. The world owns the component;
    // this is just a reference.
    NitrousSystem& nitrous = world.CreateGameObject("Car").AddComponent<NitrousSystem>();
    NitrousFixture() {
        // Costs are negative changes, indexed by use: an impulse takes 3, a continuous start 2.
        nitrous.nitroConsumptions = {-3.0f, -2.0f};
        nitrous.maxNitrous = 10.0f;
    }
};
}  // namespace

TEST_F(NitrousFixture, AnImpulseNeedsItsWholeCostAndMayEmptyTheStore) {
    nitrous.currentNitrous = 3.0f;
    EXPECT_TRUE(nitrous.CheckNitrousChange(NitrousSystem::Impulse));
    EXPECT_EQ(nitrous.currentNitrous, 0.0f);
    nitrous.currentNitrous = 2.99f;
    EXPECT_FALSE(nitrous.CheckNitrousChange(NitrousSystem::Impulse));
    // A refusal leaves the store untouched.
    EXPECT_EQ(nitrous.currentNitrous, 2.99f);
    EXPECT_FALSE(nitrous.CheckNitrousChange(7)) << "unknown uses are refused";
}

TEST_F(NitrousFixture, AContinuousBurnNeedsTheFullStartCostPaysATenthAndDrainsToZero) {
    nitrous.depletionRate = 10.0f;
    nitrous.currentNitrous = 1.99f;
    EXPECT_FALSE(nitrous.CheckNitrousChange(NitrousSystem::ContinuousStart));
    EXPECT_FALSE(nitrous.isUsingNitrous);

    nitrous.currentNitrous = 2.0f;
    EXPECT_TRUE(nitrous.CheckNitrousChange(NitrousSystem::ContinuousStart));
    EXPECT_TRUE(nitrous.isUsingNitrous);
    // Starting needs the full 2 in store but pays a tenth of it: 2 - 0.2 = 1.8.
    EXPECT_FLOAT_EQ(nitrous.currentNitrous, 1.8f);
    nitrous.Tick(0.1f);
    EXPECT_NEAR(nitrous.currentNitrous, 0.8f, 1e-5f);
    // Another 0.1 s at rate 10 would take 1 from the remaining 0.8, so the store stops at 0
    // instead of -0.2.
    nitrous.Tick(0.1f);
    EXPECT_EQ(nitrous.currentNitrous, 0.0f) << "drained, never below empty";
}

TEST_F(NitrousFixture, RefillsWhileIdleUpToCapacity) {
    nitrous.refillRate = 5.0f;
    nitrous.currentNitrous = 9.0f;
    nitrous.Tick(0.1f);
    EXPECT_NEAR(nitrous.currentNitrous, 9.5f, 1e-5f);
    // 9.5 + 5 would be 14.5; the capacity cuts it to 10.
    nitrous.Tick(1.0f);
    EXPECT_EQ(nitrous.currentNitrous, 10.0f);
}

TEST_F(NitrousFixture, AMissingCostRefusesTheUseWithAnError) {
    eng::LogCapture log;
    // One entry covers the impulse and leaves the continuous start without a cost.
    nitrous.nitroConsumptions = {-1.0f};
    nitrous.currentNitrous = 10.0f;
    // Set beforehand to show that the refusal also ends a burn already under way.
    nitrous.isUsingNitrous = true;
    EXPECT_FALSE(nitrous.CheckNitrousChange(NitrousSystem::ContinuousStart));
    EXPECT_FALSE(nitrous.isUsingNitrous);
    EXPECT_EQ(nitrous.currentNitrous, 10.0f);
    EXPECT_EQ(log.CountContaining("no nitrous cost"), 1);
}

TEST_F(NitrousFixture, UpgradesSetCapacityAndMoveTheRefillTowardTheDrain) {
    CarData car;
    nitrous.refillRate = 5.0f;
    nitrous.depletionRate = 10.0f;
    car.currentNitroUpgrades = 0;
    nitrous.ApplyUpgrades(car, 4);
    EXPECT_EQ(nitrous.maxNitrous, 1.0f);
    // Capacity is the upgrade count plus one, and the refill covers that share of its gap to the
    // drain: 5 + (10 - 5) * 1/4 = 6.25. With 3 upgrades the share is 4/4 and the refill equals the
    // drain.
    EXPECT_FLOAT_EQ(nitrous.refillRate, 6.25f);
    EXPECT_FLOAT_EQ(NitrousSystem::BarWidth(nitrous.maxNitrous), 27.11f);
    car.currentNitroUpgrades = 3;
    nitrous.ApplyUpgrades(car, 4);
    EXPECT_EQ(nitrous.maxNitrous, 4.0f);
    EXPECT_FLOAT_EQ(nitrous.refillRate, 10.0f);
    car.currentNitroUpgrades = INT_MAX;
    nitrous.ApplyUpgrades(car, 4);
    EXPECT_FLOAT_EQ(nitrous.maxNitrous, 2147483648.0f) << "one more than the count, without an int overflow";
}

TEST_F(NitrousFixture, StartsFullWithAWarningWhenThereIsNoDataController) {
    eng::LogCapture log;
    world.Frame(0.0f);
    EXPECT_EQ(nitrous.maxNitrous, 10.0f);
    EXPECT_EQ(nitrous.currentNitrous, 10.0f);
    EXPECT_EQ(log.Count("No se ha encontrado Data Controller en la clase Nitrous System"), 1);
}

TEST_F(NitrousFixture, TheBarShowsTheStoreAndIsAsWideAsTheCapacity) {
    // Nothing here hands the bar to the system, so it has to be in the world before the first
    // frame, when it is picked up.
    eng::GameObject& barObject = world.CreateGameObject("Nitrous Bar");
    auto& rect = barObject.AddComponent<eng::RectTransform>();
    rect.SetSizeDelta({50.0f, 12.0f});
    auto& bar = barObject.AddComponent<eng::Slider>();
    nitrous.depletionRate = 10.0f;
    world.Frame(0.0f);
    EXPECT_EQ(bar.maxValue(), 10.0f);
    EXPECT_EQ(bar.value(), 10.0f);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 10.0f * 8.51f + 18.6f);
    EXPECT_EQ(rect.sizeDelta().y, 12.0f) << "the height stays";
    // Switches the burn on without the starting payment: 10 - 10 * 0.1 = 9, where a paid start
    // would end at 8.8.
    nitrous.UseNitrous(true);
    world.Frame(0.1f);
    EXPECT_NEAR(bar.value(), 9.0f, 1e-4f);
}
