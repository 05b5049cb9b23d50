#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/action/HardCurrencyManager.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/audio/SceneSoundLists.h"
#include "game/garage/ApplyColor.h"
#include "game/garage/ApplyWheelColor.h"
#include "game/garage/GarageCameraController.h"
#include "game/garage/Garagecarswitcher.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "game/garage/UiMainMenuManager.h"
#include "game/scenes/ActionHudBuilder.h"
#include "game/scenes/ArenaTemplates.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"
#include "StateTestSupport.h"

// Three small scenes: a start-up scene with the data controller (settings
// from `initial` and `wheelCost`), a garage with the components the
// controller looks up (two cars, three wheel models, two body and two wheel
// paint materials, three camera sets)
// and an action phase with its HUD. Every save is recorded; sounds play on
// the null audio device, which keeps their playing state.
class DataControllerFixture : public ::testing::Test {
protected:
    static GameData SmallRecord() {
        GameData g;
        CarData owned;
        owned.isUnlocked = owned.isReadyToUnlock = true;
        owned.maxEngineUpgrades = owned.maxNitroUpgrades = 10;
        owned.wheelColor = {{1, 0, 0, 1}, {0, 0, 0, 1}};
        CarData locked = owned;
        locked.isUnlocked = locked.isReadyToUnlock = false;
        locked.unlockItemType = 2;
        locked.itemsToUnlock = 4000;
        locked.hcToUnlock = 0;
        g.carDataList = {owned, locked};
        g.progressData.minigameLevelsCompleted = {0, 0, 0, 0};
        return g;
    }

    void SetUp() override {
        world.MakeCurrent();
        eng::AudioSystem::Install(world, true);
        eng::SceneManager& scenes = world.scenes();
        scenes.Register(SceneIndex::kStartup, "Startup", [this](eng::World& w) {
            auto& dc = w.CreateGameObject("DataController").AddComponent<DataController>();
            dc.gameData = initial;
            dc.WheelCost = wheelCost;
            dc.wheelPaintCost = 300;
            dc.bodyPaintCost = 500;
        });
        scenes.Register(SceneIndex::kGarage, "Garage", [this](eng::World& w) { BuildGarage(w); });
        scenes.Register(SceneIndex::kActionPhase, "ActionPhase", [](eng::World& w) {
            // The gem the arena places, so that due gems are placed.
            ActionHudBuilder::Build(w, nullptr).hardCurrency.hardCurrencyPrefab = ArenaTemplates::HardCurrencyGem();
        });
        saveSubscription = SaveSystem::OnLocalSave.Subscribe([this](const GameData& g) { saves.push_back(g); });
    }

    void TearDown() override { SaveSystem::OnLocalSave.Unsubscribe(saveSubscription); }

    void BuildGarage(eng::World& w) {
        auto& garage = w.CreateGameObject("Garage");
        auto& cars = garage.AddComponent<Garagecarswitcher>();
        cars.modelPrefabs = {eng::Prefab{"Car A", [](eng::GameObject&) {}},
                             eng::Prefab{"Car B", [](eng::GameObject&) {}}};
        auto& wheels = garage.AddComponent<GarageWheelswitcher>();
        cars.garageWheelswitcher = &wheels;
        wheels.wheelPrefabs = {eng::Prefab{"Wheel 0", [](eng::GameObject&) {}},
                               eng::Prefab{"Wheel 1", [](eng::GameObject&) {}},
                               eng::Prefab{"Wheel 2", [](eng::GameObject&) {}}};
        auto& body = garage.AddComponent<ApplyColor>();
        body.materials = {std::make_shared<eng::Material>("Body"), std::make_shared<eng::Material>("Trim")};
        auto& wheelPaint = garage.AddComponent<ApplyWheelColor>();
        wheelPaint.materials = {std::make_shared<eng::Material>("Rim"), std::make_shared<eng::Material>("Tyre")};
        auto& ui = garage.AddComponent<UiMainMenuManager>();
        ui.garageWheelswitcher = &wheels;
        ui.textoCurrentSoftCurrency = {&w.CreateGameObject("Coins").AddComponent<eng::Text>()};
        auto& flow = garage.AddComponent<UIGarageWindowsFlow>();
        for (int i = 0; i < 7; ++i)
            flow.canvasGroups.push_back(
                &w.CreateGameObject("Window" + std::to_string(i)).AddComponent<eng::CanvasGroup>());
        flow.switchStarted.Subscribe([this](int index) { switches.push_back(index); });
        ui.audioManagerMainMenu = &SceneSoundLists::AddGarage(w);
        auto& cameras = garage.AddComponent<GarageCameraController>();
        for (const char* name : {"Cameras 0", "Cameras 1", "Cameras 2"})
            cameras.gameObjects.push_back(&w.CreateGameObject(name));
    }

    // Loads the start-up scene, then `scene`, and runs a frame so that the
    // scene's components have started.
    DataController& Start(int scene) {
        world.scenes().LoadSceneNow(SceneIndex::kStartup);
        if (scene != SceneIndex::kStartup) world.scenes().LoadSceneNow(scene);
        world.Frame(1 / 60.0f);
        saves.clear();
        switches.clear();
        Hush();
        return *DataController::instance;
    }

    ProgressData& progress() { return DataController::instance->gameData.progressData; }
    CarData& car(int index) { return DataController::instance->gameData.carDataList[index]; }
    UIGarageWindowsFlow* windows() { return world.FindFirst<UIGarageWindowsFlow>(); }
    // The window on show once a switch has faded through.
    int WindowAfterFade() {
        for (int i = 0; i < 40; ++i) world.Frame(1 / 60.0f);
        return windows()->activeIndex();
    }
    std::string ShownCoins() { return world.Find("Coins")->GetComponent<eng::Text>()->text(); }
    UiMainMenuManager* garageUi() { return world.FindFirst<UiMainMenuManager>(); }
    GarageWheelswitcher* wheelSwitcher() { return world.FindFirst<GarageWheelswitcher>(); }

    // Whether the garage sound is playing now (sounds last longer than the
    // frames a test runs between an operation and its check).
    bool Playing(const char* name) { return world.FindFirst<AudioManagerMainMenu>()->IsPlayingTheClip(name); }
    void Hush() {
        if (auto* sounds = world.FindFirst<AudioManagerMainMenu>())
            for (const char* name : {"7", "3", "2"}) sounds->Stop(name);
    }

    TempDataDir dir;
    eng::World world;
    GameData initial = SmallRecord();
    std::vector<int> wheelCost{0, 1000, 2500};
    std::vector<GameData> saves;
    std::vector<int> switches;  // every window switch begun, in order
    int saveSubscription = 0;
};
