/*
 * Plays a recorded run back and judges whether it came out the same. Open loads the replay and
 * puts its starting record in a fresh temporary folder, Begin hands over the recorded random state
 * and input before the scene is loaded, and Finish compares the end with the recording and gives
 * the exit status. A failed Open leaves replay_ empty, and Begin then does nothing.
 */
#include "app/ReplayRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AtomicFile.h"
#include "game/scenes/ActionPhaseScene.h"
#include "game/scenes/CarStateLog.h"
#include "game/state/DataController.h"
#include "game/vehicle/VehicleRocket.h"

ReplayRun::~ReplayRun() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

bool ReplayRun::Open(const std::string& path, std::string& error) {
    std::string reason;
    replay_ = ReplayFile::Read(path, reason);
    if (!replay_) {
        error = "replay " + path + " not played: " + reason;
        return false;
    }
    path_ = path;
    std::string folder = (std::filesystem::temp_directory_path() / "boostfield-replay-XXXXXX").string();
    // mkdtemp writes the name it made over the X's, so folder is the real path only after this
    // call.
    if (!mkdtemp(folder.data())) {
        error = "replay " + path + " not played: no folder to play it in";
        replay_.reset();
        return false;
    }
    // Set before the write so that the destructor removes the folder even if the write fails.
    dataDir_ = folder;
    if (!eng::AtomicFile::Write(dataDir_ + "/savefile.json", replay_->startRecord.dump(4), reason)) {
        error = "replay " + path + " not played: " + reason;
        replay_.reset();
        return false;
    }
    return true;
}

void ReplayRun::Begin(eng::InputSystem& input) const {
    if (!replay_) return;
    if (!eng::Random::LoadState(replay_->randomState))
        eng::Log::Warning("Replay " + path_ + ": its random source could not be read; the run may go otherwise");
    input.Replay(replay_->input);
    ActionPhaseScene::carsAsTheRecordSelects = replay_->garageModels;
    ActionPhaseScene::replayGhosts = replay_->ghosts;
    ActionPhaseScene::replayActions = replay_->actions;
}

int ReplayRun::Finish(const eng::World& world) const {
    const VehicleRocket* car = world.FindFirst<VehicleRocket>();
    // Room for sixteen hex digits and the terminator; "none" stays when the world has no car.
    char hash[17] = "none";
    if (car)
        std::snprintf(hash, sizeof hash, "%016llx",
                      static_cast<unsigned long long>(CarStateLog::Hash(car->transform())));
    // replay_ is read unchecked from here on, so Finish may be called only while open() is true.
    std::printf("Replay ended: car hash %s (the run ended on %s)\n", hash, replay_->carHash.c_str());
    // Stays true when there is no DataController, so the car hash alone then decides the result.
    bool sameCoins = true;
    if (const DataController* data = DataController::instance) {
        const std::string coins = replay_->CoinsLine(data->gameData.progressData, sameCoins);
        std::printf("%s\n", coins.c_str());
        if (!sameCoins) eng::Log::Error("Replay " + path_ + " banked otherwise than its run: " + coins);
    }
    if (replay_->carHash != hash)
        eng::Log::Error("Replay " + path_ + " ended elsewhere than its run: car hash " + hash + ", the run's " +
                        replay_->carHash);
    return replay_->carHash == hash && sameCoins ? 0 : 1;
}
