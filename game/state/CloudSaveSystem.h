#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/GamesServices.h"
#include "game/state/GameData.h"

class DataController;

// Signs the player in to the games services, loads the saved game
// "MyGameSave" at start-up, merges it with the save file (more hard
// currency earned wins, then more coins earned, a tie keeps the local
// copy), makes the result the live record, and then pushes every local
// save to the cloud while the player is signed in.
//
// Each open carries its own purpose (read or write) to its reply, so a
// local save made while the start-up load is still open cannot turn that
// load into a write. And the cloud copy is never written before the
// merge with it has been decided: a write asked for while the start-up
// load runs waits for it (the merge then writes), and after a load that
// failed the next write loads and merges first. A cloud record that cannot
// be read as one counts as an empty saved game, with an error, and its
// bytes are kept beside the save file before anything replaces them.
class CloudSaveSystem : public eng::Component {
public:
    static constexpr const char* SAVE_NAME = "MyGameSave";

    eng::Handle<DataController> localDataController;  // per scene; none: DataController::instance
    // Per scene (tests); none: the world's games services (GamesServicesSystem).
    eng::GamesServices* services = nullptr;
    // "" until sign-in has ended, then "success" or "failed".
    std::string GpGpAuthInitialized;

    void OnEnable() override;
    void OnDisable() override;

    // Starts sign-in, then calls `completion` (if any) in the frame after
    // sign-in has ended; the cloud load it starts is not waited for.
    void GpGpAuthenticate(std::function<void()> completion);
    void ProcessAuthentication(eng::SignInStatus status);
    void LoadFromCloud();
    // The record written is the live one when the open completes.
    void SaveToCloud(const GameData& gameData);
    void HandleLocalSave(const GameData& savedData);

    static std::vector<std::uint8_t> SerializeGameData(const GameData* gameData);
    // Empty bytes, or bytes that are not a record: a new default record.
    static GameData DeserializeGameData(const std::vector<std::uint8_t>& bytes);
    static std::optional<GameData> MergeData(const std::optional<GameData>& local, const GameData& cloud);
    void LoadLocalData();
    void ApplyLoadedData(GameData gameData);

    bool signedIn() const;
    // A read-and-merge is under way.
    bool loading() const { return loadInFlight_; }

private:
    enum class Purpose { Load, Save };

    eng::Routine WaitForInitialization(std::function<void()> completion);
    eng::GamesServices* Services() const;
    DataController* Controller() const;
    void OpenSavedGame(const std::string& name, Purpose purpose);
    void OnSavedGameOpened(Purpose purpose, eng::SavedGameRequestStatus status, const eng::SavedGameMetadata& game);
    void OnSavedGameWritten(eng::SavedGameRequestStatus status, const eng::SavedGameMetadata& game);
    // Ends a write and sends the saves that came meanwhile, as one.
    void WriteEnded();
    void SendLastSave();
    void OnSavedGameDataRead(eng::SavedGameRequestStatus status, const std::vector<std::uint8_t>& bytes);
    void StartUpMerge(const std::vector<std::uint8_t>& bytes);
    void LoadFailed();
    static void KeepUnreadableCloudCopy(const std::string& text, const std::string& reason);

    int subscription_ = 0;
    bool loadInFlight_ = false;
    bool mergeDecided_ = false;
    bool writeWaiting_ = false;
    bool writeInFlight_ = false;
    bool writeQueued_ = false;
};
