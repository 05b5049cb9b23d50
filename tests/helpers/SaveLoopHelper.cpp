// Saves over and over into the folder given as its argument, until it is
// killed. The save tests kill it at random moments and check what the
// files it leaves behind hold.
//
//     save_loop_helper DATA_DIR
//         saves a record that grows and shrinks: the file must always be
//         a whole record
//     save_loop_helper --purchases DATA_DIR CLOUD_DIR
//         starts as the game does (the save file, sign-in to the cloud
//         folder, the merge), then earns 2500 coins and buys 10 power-ups
//         with them, again and again, a few frames between purchases: in
//         both files every coin paid must have its power-ups
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/services/FolderGamesServices.h"
#include "engine/services/GamesServicesSystem.h"
#include "game/startup/LocalRecordLoad.h"
#include "game/state/CloudSaveSystem.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"
#include "game/state/SaveSystem.h"

namespace {

constexpr float kFrame = 1 / 60.0f;

void SayReady() {
    std::puts("ready");
    std::fflush(stdout);
}

int SaveLoop() {
    GameData g = InitialRecord::NewPlayer();
    SaveSystem::SaveGameData(g);
    SaveSystem::Flush();
    SayReady();
    for (int i = 0;; ++i) {
        g.progressData.softCurrencyAvailable = i;
        g.progressData.softCurrencyAccumulated = i;
        // A record that grows and shrinks, so a torn write would show.
        g.progressData.minigameLevelsCompleted.assign(4 + i % 50, i);
        SaveSystem::SaveGameData(g);
        if (i % 8 == 0) SaveSystem::Flush();
    }
}

// The player starts with nothing, so that every power-up held was bought
// with 250 of the coins earned.
GameData Penniless() {
    GameData g = InitialRecord::NewPlayer();
    ProgressData& p = g.progressData;
    p.softCurrencyAvailable = p.softCurrencyAccumulated = 0;
    p.powerUpsAvailable = p.powerUpsAccumulated = 0;
    return g;
}

int PurchaseLoop(const std::string& cloudDir) {
    eng::World world;
    world.MakeCurrent();
    eng::GamesServicesSystem::Install(world, std::make_unique<eng::FolderGamesServices>(cloudDir));
    // Built as the start-up scene builds it: the controller with a new
    // player's record, the save file loaded as it wakes, the cloud save.
    world.BeginBatch();
    eng::GameObject& object = world.CreateGameObject("DataController");
    DataController& data = object.AddComponent<DataController>();
    data.gameData = Penniless();
    object.AddComponent<LocalRecordLoad>();
    CloudSaveSystem& cloud = object.AddComponent<CloudSaveSystem>();
    world.EndBatch();
    cloud.GpGpAuthenticate({});
    // The folder's work runs on its own thread: frames wait for it, ten
    // seconds at most, until the start-up's merge is in both files.
    const std::filesystem::path cloudFile = std::filesystem::path(cloudDir) / "MyGameSave.json";
    for (int i = 0;
         i < 10000 && (cloud.GpGpAuthInitialized.empty() || cloud.loading() ||
                       !std::filesystem::exists(SaveSystem::savePath()) || !std::filesystem::exists(cloudFile));
         ++i) {
        world.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (cloud.GpGpAuthInitialized != "success" || !std::filesystem::exists(cloudFile)) {
        std::fputs("save_loop_helper: the start-up did not sign in to the cloud folder and write to it\n", stderr);
        return 1;
    }
    SayReady();
    // Far faster than a player buys, yet with frames between purchases in
    // which the save file and the cloud copy catch up, as in the game.
    for (;;) {
        data.ChangeSoftCurrencyAvailable(2500);
        data.BuyPowerUpsBySc();
        for (int frame = 0; frame < 3; ++frame) {
            world.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        eng::Paths::Configure("boostfield", argv[1]);
        return SaveLoop();
    }
    if (argc == 4 && std::strcmp(argv[1], "--purchases") == 0) {
        eng::Paths::Configure("boostfield", argv[2]);
        return PurchaseLoop(argv[3]);
    }
    std::fputs("usage: save_loop_helper DATA_DIR | save_loop_helper --purchases DATA_DIR CLOUD_DIR\n", stderr);
    return 2;
}
