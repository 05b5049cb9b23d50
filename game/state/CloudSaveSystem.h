#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/GamesServices.h"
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
// failed a later save loads and merges first. Such a retry waits out a
// pause that doubles with each failure (kFirstRetrySeconds up to
// kLongestRetrySeconds of real time), so a record that cannot be read does
// not bring a new load with every save; the saves meanwhile stay on this
// machine. A retry that fails leaves the record in play as it is, and one
// that finds more progress in the cloud replaces it only with a warning,
// the record it replaces kept beside the save file. A cloud record that
// cannot be read as one counts as an empty saved game, with an error, and
// its bytes are kept beside the save file before anything replaces them.
//
// A write sends the live record once the save file has had it (its write
// made or failed), so a kill between the two never leaves the cloud copy
// ahead of the save file: equal in what they earned, the next start's
// merge would keep the file and undo what only the cloud had.
//
// Without a cloud (off, not signed in, no connection) the terminal hears
// it once a run: the first "solo localmente" line is a warning, the rest
// go to the log alone.
class CloudSaveSystem : public eng::Component {
public:
    static constexpr const char* SAVE_NAME = "MyGameSave";
    static constexpr double kFirstRetrySeconds = 30.0;
    static constexpr double kLongestRetrySeconds = 15.0 * 60.0;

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
    const GameData* PlayerRecord() const;
    void OpenSavedGame(const std::string& name, Purpose purpose);
    void OnSavedGameOpened(Purpose purpose, eng::SavedGameRequestStatus status, const eng::SavedGameMetadata& game);
    eng::Routine CommitOnceSavedHere(eng::SavedGameMetadata game);
    void OnSavedGameWritten(eng::SavedGameRequestStatus status, const eng::SavedGameMetadata& game);
    // Ends a write and sends the saves that came meanwhile, as one.
    void WriteEnded();
    void SendLastSave();
    void OnSavedGameDataRead(eng::SavedGameRequestStatus status, const std::vector<std::uint8_t>& bytes);
    eng::Routine MergeOutsideReplays(std::vector<std::uint8_t> bytes);
    void StartUpMerge(const std::vector<std::uint8_t>& bytes);
    void LoadFailed();
    // A save made before the cloud copy was merged: loads and merges it
    // first, unless the last failed load is too recent.
    void LoadBeforeWriting();
    // The merge of a load retried mid-session replaces the record in play.
    static void SayRecordInPlayReplaced(const GameData& inPlay, const GameData& cloud);
    void SayLocalOnly(const char* line);
    static void KeepUnreadableCloudCopy(const std::string& text, const std::string& reason);

    int subscription_ = 0;
    bool loadInFlight_ = false;
    bool mergeDecided_ = false;
    bool writeWaiting_ = false;
    bool writeInFlight_ = false;
    bool writeQueued_ = false;
    bool retrying_ = false;  // the load under way was asked for by a save
    double nextLoadAt_ = 0.0;
    double retryPause_ = kFirstRetrySeconds;
    bool localOnlySaid_ = false;
};
