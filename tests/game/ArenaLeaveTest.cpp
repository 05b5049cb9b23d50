#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/action/MinigameManager.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/VehicleRocket.h"
#include "GameSceneWorld.h"
#include "StateTestSupport.h"

namespace {

// The real arena, left for the garage with the car standing on a
// minigame's pad: the pad's zone is torn down with the arena, and the car
// hearing that it left a zone whose manager is gone is no wiring fault.
TEST(ArenaLeaveTest, LeavingTheArenaWithTheCarOnAPadReachesTheGarage) {
    TempDataDir dir;
    eng::World world;
    PrepareGameSceneWorld(world);
    world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
    for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
    MinigameManager* minigames = world.FindFirst<MinigameManager>();
    VehicleRocket* car = world.FindFirst<VehicleRocket>();
    ASSERT_TRUE(minigames && car);
    ASSERT_FALSE(minigames->entryPointsZones.empty());
    eng::GameObject* zone = minigames->entryPointsZones[0].get();
    ASSERT_NE(zone, nullptr);
    car->transform().SetPosition(zone->transform().position() + eng::Vector3{0.0f, 0.5f, 0.0f});
    for (int i = 0; i < 10; ++i) world.Frame(1 / 60.0f);

    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    for (int i = 0; i < 10; ++i) world.Frame(1 / 60.0f);
    EXPECT_EQ(world.scenes().activeSceneIndex(), SceneIndex::kGarage);
}

}  // namespace
