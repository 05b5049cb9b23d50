#include "game/state/CloudSaveSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/Paths.h"
#include "engine/services/GamesServicesSystem.h"
#include "game/state/DataController.h"
#include "game/state/ReplaySession.h"
#include "game/state/SaveSystem.h"

void CloudSaveSystem::OnEnable() {
    // The lambda holds a bare `this`, so the subscription must not outlive the component; the
    // stored number is what OnDisable needs to end it.
    subscription_ = SaveSystem::OnLocalSave.Subscribe([this](const GameData& saved) { HandleLocalSave(saved); });
}

void CloudSaveSystem::OnDisable() {
    SaveSystem::OnLocalSave.Unsubscribe(subscription_);
    subscription_ = 0;
    SendLastSave();
}

// A write whose open is still on its way, or one waiting behind it, would
// be answered after the last frame of the run: the live record goes as one
// request that opens and commits, which the services send before they go.
// The save file has it first, as for every cloud write.
void CloudSaveSystem::SendLastSave() {
    if (!(writeInFlight_ || writeQueued_) || !mergeDecided_ || !signedIn()) return;
    writeInFlight_ = writeQueued_ = false;
    SaveSystem::Flush();
    Services()->CommitLatest(SAVE_NAME, SerializeGameData(PlayerRecord()));
}

// While a replay plays, the live record is the replay's copy of an old one:
// the cloud gets the player's own, which the replay set aside.
const GameData* CloudSaveSystem::PlayerRecord() const {
    if (const GameData* own = ReplaySession::playerRecord()) return own;
    const DataController* controller = Controller();
    return controller ? &controller->gameData : nullptr;
}

eng::GamesServices* CloudSaveSystem::Services() const {
    // A directly assigned service takes precedence over the world's own, and the choice is made
    // anew on each call.
    return services ? services : eng::GamesServicesSystem::Of(world());
}

DataController* CloudSaveSystem::Controller() const {
    if (DataController* controller = localDataController.get()) return controller;
    return DataController::instance;
}

bool CloudSaveSystem::signedIn() const {
    // Having no services at all counts as signed out, so callers that get true may use Services()
    // at once.
    const eng::GamesServices* s = Services();
    return s && s->IsAuthenticated();
}

void CloudSaveSystem::GpGpAuthenticate(std::function<void()> completion) {
    // The reply may come after this component is destroyed; the handle then tests false and the
    // reply is dropped.
    eng::Handle<CloudSaveSystem> self(this);
    if (eng::GamesServices* s = Services())
        s->Authenticate([self](eng::SignInStatus status) {
            if (self) self->ProcessAuthentication(status);
        });
    else
        ProcessAuthentication(eng::SignInStatus::Canceled);
    // Started after the request, so with no services the state is already "failed" and the
    // coroutine does not need to wait.
    StartCoroutine(WaitForInitialization(std::move(completion)));
}

// Checks the state text once a frame. ProcessAuthentication sets an end state for success and for
// failure, so either outcome releases the completion.
eng::Routine CloudSaveSystem::WaitForInitialization(std::function<void()> completion) {
    while (GpGpAuthInitialized != "success" && GpGpAuthInitialized != "failed") co_await eng::NextFrame();
    if (completion) completion();
}

void CloudSaveSystem::ProcessAuthentication(eng::SignInStatus status) {
    if (status != eng::SignInStatus::Success) {
        eng::Log::Info("Gp Services Auth FAILED!!");
        GpGpAuthInitialized = "failed";
        // Without a signed-in player this falls through to LoadLocalData, so a failed sign-in
        // still brings in the save file.
        LoadFromCloud();
        return;
    }
    const eng::GamesServices* s = Services();
    eng::Log::Info("Gp Services Auth SUCCESS!! " + s->DisplayName() + " " + s->PlayerId());
    // Comes before "success" is set, so the load has already been requested when the waiting
    // completion runs.
    LoadFromCloud();
    GpGpAuthInitialized = "success";
}

void CloudSaveSystem::SayLocalOnly(const char* line) {
    if (localOnlySaid_) {
        eng::Log::Info(line);
        return;
    }
    localOnlySaid_ = true;
    eng::Log::Warning(line);
}

void CloudSaveSystem::LoadFromCloud() {
    if (!signedIn()) {
        SayLocalOnly("Usuario no autenticado. Cargando solo localmente.");
        LoadLocalData();
        return;
    }
    loadInFlight_ = true;
    OpenSavedGame(SAVE_NAME, Purpose::Load);
}

void CloudSaveSystem::SaveToCloud(const GameData&) {
    if (!signedIn()) {
        SayLocalOnly("Usuario no autenticado. Guardando solo localmente.");
        return;
    }
    // The cloud copy may hold progress this machine has not seen: it is
    // replaced only once the merge with it has been decided.
    if (loadInFlight_) {
        writeWaiting_ = true;
        return;
    }
    if (!mergeDecided_) {
        LoadBeforeWriting();
        return;
    }
    // One write at a time: a second open made before the first commit lands
    // would see the first commit as another machine's change. The live
    // record is what the next write sends, so saves meanwhile fold into one.
    if (writeInFlight_) {
        writeQueued_ = true;
        return;
    }
    writeInFlight_ = true;
    OpenSavedGame(SAVE_NAME, Purpose::Save);
}

void CloudSaveSystem::LoadBeforeWriting() {
    const double now = world().clock().unscaledTime;
    if (now < nextLoadAt_) {
        eng::Log::Info("The cloud saved game has not been merged yet; this save stays on this machine (next load in " +
                       std::to_string(static_cast<int>(nextLoadAt_ - now + 0.999)) + " s)");
        return;
    }
    eng::Log::Info("The cloud saved game has not been merged yet; loading it before writing");
    retrying_ = true;
    LoadFromCloud();
}

void CloudSaveSystem::WriteEnded() {
    // Cleared before SaveToCloud is called below; otherwise that call would only queue itself
    // again and no write would start.
    writeInFlight_ = false;
    if (!writeQueued_) return;
    writeQueued_ = false;
    SaveToCloud(GameData());
}

// A replay's saves are of a copy of an old record: the cloud keeps the
// player's own.
void CloudSaveSystem::HandleLocalSave(const GameData& savedData) {
    if (!ReplaySession::playing()) SaveToCloud(savedData);
}

void CloudSaveSystem::OpenSavedGame(const std::string& name, Purpose purpose) {
    eng::Handle<CloudSaveSystem> self(this);
    // Used without a null check because SaveToCloud and LoadFromCloud get here only after
    // signedIn() has returned true.
    Services()->OpenWithAutomaticConflictResolution(
        name, [self, purpose](eng::SavedGameRequestStatus status, const eng::SavedGameMetadata& game) {
            if (self) self->OnSavedGameOpened(purpose, status, game);
        });
}

void CloudSaveSystem::OnSavedGameOpened(Purpose purpose, eng::SavedGameRequestStatus status,
                                        const eng::SavedGameMetadata& game) {
    eng::GamesServices* s = Services();
    if (status != eng::SavedGameRequestStatus::Success || !s) {
        eng::Log::Error(std::string("Error abriendo archivo guardado: ") + eng::StatusName(status));
        if (purpose == Purpose::Load)
            LoadFailed();
        else
            WriteEnded();
        return;
    }
    if (purpose == Purpose::Save) {
        StartCoroutine(CommitOnceSavedHere(game));
        return;
    }
    eng::Handle<CloudSaveSystem> self(this);
    s->ReadBinaryData(game, [self](eng::SavedGameRequestStatus read, const std::vector<std::uint8_t>& bytes) {
        if (self) self->OnSavedGameDataRead(read, bytes);
    });
}

eng::Routine CloudSaveSystem::CommitOnceSavedHere(eng::SavedGameMetadata game) {
    // Saves made meanwhile are in the live record too: it is their write
    // that the commit waits for.
    while (!SaveSystem::SaveEnded(SaveSystem::savesMade())) co_await eng::NextFrame{};
    eng::GamesServices* s = Services();
    if (!s) {
        WriteEnded();
        co_return;
    }
    eng::Handle<CloudSaveSystem> self(this);
    s->CommitUpdate(game, {}, SerializeGameData(PlayerRecord()),
                    [self](eng::SavedGameRequestStatus written, const eng::SavedGameMetadata& metadata) {
                        if (self) self->OnSavedGameWritten(written, metadata);
                    });
}

void CloudSaveSystem::OnSavedGameWritten(eng::SavedGameRequestStatus status, const eng::SavedGameMetadata&) {
    if (status == eng::SavedGameRequestStatus::Success)
        eng::Log::Info("Guardado en nube exitoso!");
    else
        eng::Log::Error(std::string("Error guardando en nube: ") + eng::StatusName(status));
    // Runs after a failure too. A failed commit is not repeated by itself; the next attempt is a
    // queued save or a later local one.
    WriteEnded();
}

void CloudSaveSystem::OnSavedGameDataRead(eng::SavedGameRequestStatus status, const std::vector<std::uint8_t>& bytes) {
    if (status != eng::SavedGameRequestStatus::Success) {
        eng::Log::Error(std::string("Error cargando desde nube: ") + eng::StatusName(status) +
                        " ---> Nos quedamos con los datos locales");
        LoadFailed();
        return;
    }
    StartCoroutine(MergeOutsideReplays(bytes));
}

// A merge replaces the record in play, which during a replay is the
// replay's copy: the cloud's copy waits for the player's own record.
eng::Routine CloudSaveSystem::MergeOutsideReplays(std::vector<std::uint8_t> bytes) {
    while (ReplaySession::playing()) co_await eng::NextFrame{};
    StartUpMerge(bytes);
}

void CloudSaveSystem::LoadFailed() {
    loadInFlight_ = false;
    writeWaiting_ = false;
    nextLoadAt_ = world().clock().unscaledTime + retryPause_;
    retryPause_ = std::min(2 * retryPause_, kLongestRetrySeconds);
    // Mid-session the record in play is the newest there is: the file was
    // saved from it, and it may hold changes that wait for the next save.
    if (std::exchange(retrying_, false)) return;
    LoadLocalData();
}

void CloudSaveSystem::StartUpMerge(const std::vector<std::uint8_t>& bytes) {
    const GameData cloud = DeserializeGameData(bytes);
    DataController* controller = Controller();
    // A load retried mid-session merges with the record in play, which may
    // hold changes the file has not had yet.
    const bool midSession = std::exchange(retrying_, false) && controller;
    const std::optional<GameData> local =
        midSession ? std::optional<GameData>(controller->gameData) : SaveSystem::LoadGameData();
    std::optional<GameData> merged = MergeData(local, cloud);
    // Decided: from here on the cloud copy may be replaced, and the saves
    // below are what a write waiting for the load would have sent.
    loadInFlight_ = false;
    mergeDecided_ = true;
    writeWaiting_ = false;
    if (merged) {
        eng::Log::Info("Jugador existente. Guardando datos combinados.");
        if (midSession && *merged != *local) SayRecordInPlayReplaced(*local, *merged);
        SaveSystem::SaveGameData(*merged);
        ApplyLoadedData(std::move(*merged));
        return;
    }
    eng::Log::Info("Nuevo jugador. Guardando datos iniciales del DataController en local y en la nube.");
    if (!BF_ASSERT(controller, "CloudSaveSystem: no DataController to save the new player's record from")) return;
    const GameData initial = controller->gameData;
    SaveSystem::SaveGameData(initial);
    SaveToCloud(initial);
    ApplyLoadedData(initial);
}

std::vector<std::uint8_t> CloudSaveSystem::SerializeGameData(const GameData* gameData) {
    const std::string text = gameData ? gameData->ToText(false) : GameData().ToText(false);
    eng::Log::Info("Serializando datos para nube: " + text);
    return {text.begin(), text.end()};
}

GameData CloudSaveSystem::DeserializeGameData(const std::vector<std::uint8_t>& bytes) {
    // Zero bytes are the normal state of a saved game that was never written, so nothing is logged
    // as an error or set aside.
    if (bytes.empty()) {
        eng::Log::Info("No hay datos en la nube, creando nuevos");
        return GameData();
    }
    const std::string text(bytes.begin(), bytes.end());
    eng::Log::Info("Datos recibidos de la nube: " + text);
    std::string error;
    std::vector<std::string> mismatches;
    // Three outcomes: no record at all sets the text aside and gives a default one, single
    // unreadable members keep their defaults with a warning, and otherwise the record is taken as
    // read.
    std::optional<GameData> record = GameData::FromText(text, error, mismatches);
    if (!record) {
        KeepUnreadableCloudCopy(text, error);
        return GameData();
    }
    for (const std::string& member : mismatches)
        eng::Log::Warning("Cloud saved game member " + member + " is read as its default");
    return std::move(*record);
}

void CloudSaveSystem::SayRecordInPlayReplaced(const GameData& inPlay, const GameData& cloud) {
    const ProgressData& here = inPlay.progressData;
    const ProgressData& there = cloud.progressData;
    std::string aside, error;
    const bool kept = eng::FileAside::Copy(SaveSystem::savePath(), "replaced", inPlay.ToText(true), aside, error);
    eng::Log::Warning(std::string("Cloud saved game ") + SAVE_NAME + ", read only now, has more progress (" +
                      std::to_string(there.hardCurrencyAccumulated) + " gems and " +
                      std::to_string(there.softCurrencyAccumulated) + " coins earned, against " +
                      std::to_string(here.hardCurrencyAccumulated) + " and " +
                      std::to_string(here.softCurrencyAccumulated) + " here): it replaces the progress in play" +
                      (kept ? ", which is kept as " + aside : ", which could not be kept: " + error));
}

void CloudSaveSystem::KeepUnreadableCloudCopy(const std::string& text, const std::string& reason) {
    // The merge takes it for an empty saved game and the next write
    // replaces it; what it held stays on this machine.
    std::string aside, error;
    const std::string name = eng::Paths::persistentDataPath() + "/" + SAVE_NAME + ".cloud.json";
    if (eng::FileAside::Copy(name, text, aside, error))
        eng::Log::Error(std::string("Cloud saved game ") + SAVE_NAME + " is unusable (it is " + reason +
                        "); treated as empty, its contents kept as " + aside);
    else
        eng::Log::Error(std::string("Cloud saved game ") + SAVE_NAME + " is unusable (it is " + reason +
                        "); treated as empty, and no copy could be kept: " + error);
}

// Picks one whole record and never mixes members. The lifetime counters are compared because
// spending does not lower them. With hard currency 120 on both sides and coins 5000 in the cloud
// against 6000 locally, local wins; with 120 in the cloud against 110 locally, the cloud wins
// whatever the coins.
std::optional<GameData> CloudSaveSystem::MergeData(const std::optional<GameData>& local, const GameData& cloud) {
    if (local) {
        eng::Log::Info("Merge Data: Local and Cloud data != nulls");
        const ProgressData& l = local->progressData;
        const ProgressData& c = cloud.progressData;
        const bool cloudWins = c.hardCurrencyAccumulated > l.hardCurrencyAccumulated ||
                               (c.hardCurrencyAccumulated == l.hardCurrencyAccumulated &&
                                c.softCurrencyAccumulated > l.softCurrencyAccumulated);
        eng::Log::Info(cloudWins ? "Merge Data: Cloud Data Wins" : "Merge Data: Local Data Wins");
        return cloudWins ? cloud : *local;
    }
    // A cloud record without cars counts as no record, which is how an empty saved game leads to
    // the new player's path.
    if (!cloud.carDataList.empty()) {
        eng::Log::Info("Merge Data: Local data null --> Using Cloud Data");
        return cloud;
    }
    eng::Log::Info(
        "Merge Data: Nuevo Jugador detectado. No hay datos locales ni en la nube. Se usarán los datos por defecto.");
    return std::nullopt;
}

void CloudSaveSystem::LoadLocalData() {
    std::optional<GameData> record = SaveSystem::LoadGameData();
    DataController* controller = Controller();
    // With no readable file or no controller, the live record stays as it is.
    if (record && controller) controller->ReplaceGameData(std::move(*record));
}

void CloudSaveSystem::ApplyLoadedData(GameData gameData) {
    if (DataController* controller = Controller()) controller->ReplaceGameData(std::move(gameData));
    // The scene on show redraws its balances.
    DataController::OnGameDataChanged.Invoke({GameDataChange::Kind::RecordReplaced});
}
