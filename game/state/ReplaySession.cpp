/*
 * Swaps the player's state for that of a chosen replay and back again. Choose holds the parsed
 * file, Enter stashes the player's side and switches the data folder, record and random source to
 * the run's, and Leave restores them. The chosen replay, the stash and the temporary folder are
 * shared statics; a filled stash is what counts as playing, so Leave does nothing unless Enter
 * succeeded.
 */
#include "game/state/ReplaySession.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "game/state/DataController.h"
#include "game/state/SaveSystem.h"

std::optional<ReplayFile>& ReplaySession::Chosen() {
    static std::optional<ReplayFile> chosen;
    return chosen;
}

std::optional<ReplaySession::Stash>& ReplaySession::Player() {
    static std::optional<Stash> player;
    return player;
}

std::string& ReplaySession::Folder() {
    static std::string folder;
    return folder;
}

bool ReplaySession::Choose(const std::string& path, std::string& error) {
    std::string reason;
    // A failed read assigns none, so an earlier choice is dropped too.
    Chosen() = ReplayFile::Read(path, reason);
    if (!Chosen()) error = "replay " + path + " not played: " + reason;
    return Chosen().has_value();
}

bool ReplaySession::MakeFolder(const ReplayFile& replay) {
    std::string folder = (std::filesystem::temp_directory_path() / "boostfield-replay-XXXXXX").string();
    std::string error = "no folder to play it in";
    // mkdtemp writes the folder's final name over the Xs in place, hence the writable string. The
    // file takes the name SaveSystem looks for in the data folder. Folder() is set only once both
    // steps succeed.
    if (mkdtemp(folder.data()) &&
        eng::AtomicFile::Write(folder + "/savefile.json", replay.startRecord.dump(4), error)) {
        Folder() = folder;
        return true;
    }
    eng::Log::Error("The replay was not played: " + error);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return false;
}

bool ReplaySession::Enter() {
    DataController* data = DataController::instance;
    // Refused while a stash is held, since a second one would replace the player's state with the
    // replay's.
    if (!Chosen() || Player() || !data) return false;
    if (!MakeFolder(*Chosen())) {
        Chosen().reset();
        return false;
    }
    // The player's last saves reach their own file before the folder moves.
    SaveSystem::Flush();
    Player() = Stash{eng::Paths::persistentDataPath(), eng::Random::SaveState(), data->gameData,
                     data->CarPrefabSelected, data->WheelPrefabSelected};
    eng::Paths::SetDataDir(Folder());
    // SaveSystem caches its path, so without this the replay's saves would still go to the
    // player's file.
    SaveSystem::ResetSavePath();
    std::vector<std::string> mismatches;
    data->ReplaceGameData(GameData::FromJson(Chosen()->startRecord, mismatches));
    // The arena then drives the car the run drove, as a replay from the
    // command line does.
    data->CarPrefabSelected = {};
    data->WheelPrefabSelected = {};
    if (!eng::Random::LoadState(Chosen()->randomState))
        eng::Log::Warning("The replay's random source could not be read; the run may go otherwise");
    return true;
}

bool ReplaySession::playing() { return Player().has_value(); }

const ReplayFile* ReplaySession::replay() { return playing() && Chosen() ? &*Chosen() : nullptr; }

const GameData* ReplaySession::playerRecord() { return Player() ? &Player()->record : nullptr; }

void ReplaySession::Leave() {
    if (!Player()) return;
    Stash player = std::move(*Player());
    Player().reset();
    Chosen().reset();
    // Saves made during the replay must end before the data folder changes back and the temporary
    // one is removed.
    SaveSystem::Flush();
    eng::Paths::SetDataDir(player.dataDir);
    SaveSystem::ResetSavePath();
    if (DataController* data = DataController::instance) {
        data->gameData = std::move(player.record);
        data->CarPrefabSelected = player.car;
        data->WheelPrefabSelected = player.wheels;
    }
    eng::Random::LoadState(player.randomState);
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    Folder().clear();
}
