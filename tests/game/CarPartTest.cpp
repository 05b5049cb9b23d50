#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionHudFixture.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/action/CarPartManager.h"
#include "game/scenes/ArenaBuilder.h"
#include "game/scenes/ArenaTemplates.h"
#include "game/state/InitialRecord.h"

namespace {

constexpr int kPartsCar = 3;

// The HUD as the arena has it, in the arena with its part template and
// places, for a new player's record.
class CarPartTest : public ActionHudFixture {
protected:
    void SetUp() override {
        ActionHudFixture::SetUp();
        world.AddSystem<eng::PhysicsSystem>();
        initial = InitialRecord::NewPlayer();
        configure = [this](ActionHud& hud) {
            places = ArenaBuilder::Build(world).carPartSpawns;
            hud.carParts.partContainer = &world.CreateGameObject("CarPart Container").transform();
            hud.carParts.carPartPrefab = ArenaTemplates::CarPart();
            hud.carParts.spawnPositions = places;
        };
    }

    CarPartManager& parts() { return *world.FindFirst<CarPartManager>(); }
    CarData& car() { return DataController::instance->gameData.carDataList[kPartsCar]; }
    // The part pickups waiting in the arena.
    std::vector<eng::GameObject*> Waiting() {
        std::vector<eng::GameObject*> found;
        for (eng::Transform* t : parts().partContainer->children())
            if (t->gameObject().CompareTag("CarPart") && t->gameObject().activeInHierarchy())
                found.push_back(&t->gameObject());
        return found;
    }
    std::string Count() { return TextOf(parts().partsText); }
    float HudAlpha() { return parts().canvasGroup->alpha(); }

    std::vector<eng::Vector3> places;
};

// One part waits at a time, each at the next place; taking it counts one
// part for the car, saved, with its own sound, and the HUD counts it.
TEST_F(CarPartTest, OnePartWaitsAtATimeAndEachOneTakenCountsForTheCarAndMovesOn) {
    Start();
    ASSERT_EQ(parts().CarNeedingParts(), kPartsCar);
    const int needed = car().itemsToUnlock;
    EXPECT_EQ(Count(), "0/" + std::to_string(needed));
    EXPECT_FLOAT_EQ(HudAlpha(), 1.0f);
    std::vector<eng::Vector3> visited;
    for (int taken = 1; taken < needed; ++taken) {
        SCOPED_TRACE(taken);
        std::vector<eng::GameObject*> waiting = Waiting();
        ASSERT_EQ(waiting.size(), 1u);
        eng::GameObject& part = *waiting.front();
        ASSERT_EQ(part.layer(), 8);
        const eng::Vector3 at = part.transform().position();
        if (!visited.empty()) {
            EXPECT_NE(at, visited.back()) << "not where the last one was";
        }
        visited.push_back(at);
        Hush();
        saves.clear();
        parts().CarPartCollected(part);
        parts().CarPartCollected(part);  // a second collider of the car in the same step
        Advance(0.1f);
        EXPECT_EQ(car().itemsCollected, taken) << "counted once";
        ASSERT_FALSE(saves.empty());
        EXPECT_EQ(saves.back().carDataList[kPartsCar].itemsCollected, taken);
        EXPECT_TRUE(Playing("Car Part Collected"));
        EXPECT_EQ(Count(), std::to_string(taken) + "/" + std::to_string(needed));
    }
    EXPECT_EQ(visited.size(), static_cast<std::size_t>(needed - 1));
    EXPECT_EQ(visited[0], places[0]);
    EXPECT_EQ(visited[places.size() % visited.size()], places[0]) << "the places come round again";

    // The last part makes the car ready: no part waits and the count goes.
    parts().CarPartCollected(*Waiting().front());
    Advance(1.0f);
    EXPECT_TRUE(car().isReadyToUnlock);
    EXPECT_TRUE(Waiting().empty());
    EXPECT_EQ(parts().CarNeedingParts(), -1);
    EXPECT_EQ(Count(), std::to_string(needed) + "/" + std::to_string(needed));
    EXPECT_FLOAT_EQ(HudAlpha(), 1.0f) << "the full count stays a moment";
    Advance(2.0f);
    EXPECT_FLOAT_EQ(HudAlpha(), 0.0f);
}

// A car that no longer needs parts, ready or bought, puts none out.
TEST_F(CarPartTest, NoPartWaitsOnceNoCarNeedsParts) {
    for (const char* state : {"ready", "unlocked"}) {
        SCOPED_TRACE(state);
        initial = InitialRecord::NewPlayer();
        CarData& record = initial.carDataList[kPartsCar];
        (std::string(state) == "ready" ? record.isReadyToUnlock : record.isUnlocked) = true;
        Start();
        EXPECT_TRUE(Waiting().empty());
        EXPECT_FLOAT_EQ(HudAlpha(), 0.0f);
    }
}

}  // namespace
