#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartupScene.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"
#include "game/state/SceneIndex.h"
#include "StateTestSupport.h"

namespace {

// The real scenes, headless, each the first of its run: the start-up scene
// as a player's run begins, the garage and the action phase as a
// development run (--scene) starts them, bringing the data controller with
// a new player's record. The save file is the live record as the scene
// wakes, before any sign-in or connection, so that nothing of the scene
// sees (or saves over the file with) a new player's record.
TEST(LocalRecordLoadTest, TheSaveFileIsLiveAsTheFirstSceneWakes) {
    GameData saved = InitialRecord::NewPlayer();
    saved.progressData.softCurrencyAvailable = saved.progressData.softCurrencyAccumulated = 4321;
    saved.progressData.hardCurrencyAvailable = saved.progressData.hardCurrencyAccumulated = 9;
    saved.carDataList[0].currentEngineUpgrades = 2;
    // No probe leaves this machine; the start-up then goes on offline.
    const StartupScene::Probe probe = StartupScene::probe;
    StartupScene::probe.offline = true;
    for (const auto& [name, scene] :
         {std::pair{"start-up", SceneIndex::kStartup}, std::pair{"garage", SceneIndex::kGarage},
          std::pair{"action phase", SceneIndex::kActionPhase}}) {
        SCOPED_TRACE(name);
        TempDataDir dir;
        SaveSystem::SaveGameData(saved);
        SaveSystem::Flush();
        eng::World world;
        world.MakeCurrent();
        world.AddSystem<eng::PhysicsSystem>();
        eng::AudioSystem::Install(world, true);
        world.AddSystem<eng::TweenSystem>();
        world.AddSystem<eng::UiSystem>(world);
        GameScenes::Register(world);
        world.scenes().LoadSceneNow(scene);

        ASSERT_TRUE(DataController::instance);
        EXPECT_EQ(DataController::instance->gameData, saved);
        // The scene's first saves (the garage's restores) keep the progress.
        for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
        SaveSystem::Flush();
        const std::optional<GameData> file = SaveSystem::LoadGameData();
        ASSERT_TRUE(file);
        EXPECT_EQ(file->progressData.softCurrencyAccumulated, 4321);
        EXPECT_EQ(file->carDataList[0].currentEngineUpgrades, 2);
    }
    StartupScene::probe = probe;
}

}  // namespace
