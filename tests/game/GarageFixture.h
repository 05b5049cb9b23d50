/*
 * Gives garage tests a world with two small scenes and the record they start from. SetUp() only
 * registers the scene builders; they read `record`, `wheelCost` and `buildGarage` when Start()
 * loads the scenes, so a test changes these beforehand and works through data() afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"
#include "StateTestSupport.h"

// A start-up scene with a data controller holding `record`, and a garage
// whose objects each test builds itself in `buildGarage`. Start() loads
// both and runs one frame, so that the garage's components have started.
class GarageFixture : public ::testing::Test {
protected:
    static CarData Car(bool unlocked) {
        CarData car;
        car.isUnlocked = car.isReadyToUnlock = unlocked;
        car.maxEngineUpgrades = car.maxNitroUpgrades = 4;
        car.wheelColor = {{1, 0, 0, 1}, {0, 0, 0, 1}};
        return car;
    }

    void SetUp() override {
        world.MakeCurrent();
        eng::AudioSystem::Install(world, true);
        record.carDataList = {Car(true), Car(false)};
        record.progressData.minigameLevelsCompleted = {0, 0, 0, 0};
        world.scenes().Register(SceneIndex::kStartup, "Startup", [this](eng::World& w) {
            auto& dc = w.CreateGameObject("DataController").AddComponent<DataController>();
            dc.gameData = record;
            dc.WheelCost = wheelCost;
        });
        world.scenes().Register(SceneIndex::kGarage, "Garage", [this](eng::World& w) {
            // Calling an empty std::function throws, so the check lets a test without a builder
            // have an empty garage.
            if (buildGarage) buildGarage(w);
        });
    }

    void Start() {
        // Start-up goes first because it creates the data controller that the garage works with.
        world.scenes().LoadSceneNow(SceneIndex::kStartup);
        world.scenes().LoadSceneNow(SceneIndex::kGarage);
        world.Frame(kFrame);
    }

    void Run(float seconds) {
        // The margin absorbs rounding in the sum: Run(0.1f) is six frames, and a sum just under
        // 0.1 would otherwise add a seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) world.Frame(kFrame);
    }

    eng::Text& Label(eng::World& w, const std::string& name) {
        return w.CreateGameObject(name).AddComponent<eng::Text>();
    }
    DataController& data() { return *DataController::instance; }

    static constexpr float kFrame = 1 / 60.0f;
    // Declared before the world, so it is destroyed after it.
    TempDataDir dir;
    eng::World world;
    GameData record;
    std::vector<int> wheelCost{0, 1000, 2500};
    std::function<void(eng::World&)> buildGarage;
};
