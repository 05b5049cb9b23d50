#include <fstream>
#include <memory>
#include <optional>

#include "DataControllerFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/GamesServicesSystem.h"
#include "engine/services/ScriptedGamesServices.h"
#include "game/state/CloudSaveSystem.h"
#include "game/state/ReplaySession.h"

namespace {

using Op = eng::ScriptedGamesServices::Operation;
using eng::SavedGameRequestStatus;
using eng::SignInStatus;

// A start-up with the data controller, a cloud save over the test twin of
// the games services (pumped by the world, as in the game), and an optional
// save file.
class CloudSaveSystemTest : public DataControllerFixture {
protected:
    // The save file is written and flushed before the start-up scene loads, so that the start-up
    // finds it there. The cloud component is added after Start because it needs the DataController
    // instance which that scene creates.
    void Boot(const std::optional<GameData>& localFile) {
        if (localFile) {
            SaveSystem::SaveGameData(*localFile);
            SaveSystem::Flush();
        }
        auto owned = std::make_unique<eng::ScriptedGamesServices>();
        twin = owned.get();
        eng::GamesServicesSystem::Install(world, std::move(owned));
        Start(SceneIndex::kStartup);
        auto& object = world.CreateGameObject("CloudSaveSystem");
        // The component has to outlive a scene change: one test loads the garage while a cloud
        // read is still pending.
        world.DontDestroyOnLoad(object);
        cloud = &object.AddComponent<CloudSaveSystem>();
        cloud->localDataController = DataController::instance;
    }

    // Without a cloud at all, as with `--cloud off`.
    void BootWithoutServices(const GameData& localFile) {
        SaveSystem::SaveGameData(localFile);
        SaveSystem::Flush();
        eng::GamesServicesSystem::Install(world, nullptr);
        Start(SceneIndex::kStartup);
        auto& object = world.CreateGameObject("CloudSaveSystem");
        world.DontDestroyOnLoad(object);
        cloud = &object.AddComponent<CloudSaveSystem>();
        cloud->localDataController = DataController::instance;
    }

    void SignIn() {
        cloud->GpGpAuthenticate([this] { ++completions; });
        Settle();
    }
    // Half a second of frames, the save file's writes keeping up with them
    // as the disk does with real frames.
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            world.Frame(1 / 60.0f);
            SaveSystem::Flush();
        }
    }
    // Lets `seconds` of real time pass.
    void Wait(int seconds) {
        for (int i = 0; i < seconds; ++i) world.Frame(1.0f);
    }
    void SaveSomething() {
        DataController::instance->ChangeSoftCurrencyAvailable(1);
        Settle();
    }
    int Warnings(std::string_view fragment) {
        int n = 0;
        for (const auto& e : log.entries())
            n += e.level >= eng::LogLevel::Warning && e.message.find(fragment) != std::string::npos;
        return n;
    }

    // Sets only the two accumulated totals, which decide the merge cases below; the rest is the
    // same small record every time, so two records differ only where a test wants them to.
    static GameData Record(int hc, int sc) {
        GameData g = SmallRecord();
        g.progressData.hardCurrencyAccumulated = hc;
        g.progressData.softCurrencyAccumulated = sc;
        return g;
    }
    int LiveHc() { return progress().hardCurrencyAccumulated; }
    int LiveSc() { return progress().softCurrencyAccumulated; }
    std::optional<GameData> CloudRecord() {
        std::string error;
        std::vector<std::string> mismatches;
        return GameData::FromText(twin->Stored(CloudSaveSystem::SAVE_NAME), error, mismatches);
    }

    eng::LogCapture log;
    eng::ScriptedGamesServices* twin = nullptr;
    CloudSaveSystem* cloud = nullptr;
    int completions = 0;
};

struct MergeCase {
    const char* name;
    std::optional<std::pair<int, int>> local;  // hard, soft accumulated
    std::optional<std::pair<int, int>> cloud;  // none: an empty saved game
    int hc, sc;                                // the record that must win
    const char* decision;
    int commits;
};

class CloudSaveMergeTest : public CloudSaveSystemTest, public ::testing::WithParamInterface<MergeCase> {};

// The winner becomes the live record, the save file and the cloud copy; a
// new player keeps the controller's initial record, written twice.
TEST_P(CloudSaveMergeTest, WinnerIsLiveSavedAndInTheCloud) {
    const MergeCase& c = GetParam();
    // Must be set before Boot, as the start-up scene copies initial into the controller while it
    // loads. No other case uses 3 and 33, so those totals in a result point to the initial record.
    initial = Record(3, 33);
    Boot(c.local ? std::optional(Record(c.local->first, c.local->second)) : std::nullopt);
    if (c.cloud) twin->Store(CloudSaveSystem::SAVE_NAME, Record(c.cloud->first, c.cloud->second).ToText(false));
    SignIn();

    EXPECT_EQ(cloud->GpGpAuthInitialized, "success");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Has(c.decision));
    EXPECT_EQ(LiveHc(), c.hc);
    EXPECT_EQ(LiveSc(), c.sc);
    std::optional<GameData> file = SaveSystem::LoadGameData();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->progressData.hardCurrencyAccumulated, c.hc);
    EXPECT_EQ(file->progressData.softCurrencyAccumulated, c.sc);
    std::optional<GameData> stored = CloudRecord();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, DataController::instance->gameData);
    EXPECT_EQ(twin->calls[Op::Read], 1);
    EXPECT_EQ(twin->calls[Op::Commit], c.commits);
    EXPECT_EQ(log.Count("Guardado en nube exitoso!"), c.commits);
    // The cloud is written only after it has been read.
    EXPECT_EQ(twin->order[2], Op::Read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudSaveMergeTest,
    ::testing::Values(
        MergeCase{"CloudEarnedMoreHardCurrency", {{10, 900}}, {{12, 0}}, 12, 0, "Merge Data: Cloud Data Wins", 1},
        MergeCase{"LocalEarnedMoreCoins", {{10, 500}}, {{10, 400}}, 10, 500, "Merge Data: Local Data Wins", 1},
        MergeCase{"CloudEarnedMoreCoins", {{10, 400}}, {{10, 500}}, 10, 500, "Merge Data: Cloud Data Wins", 1},
        MergeCase{"TieKeepsLocal", {{10, 500}}, {{10, 500}}, 10, 500, "Merge Data: Local Data Wins", 1},
        // Hard currency decides before coins are looked at.
        MergeCase{"LocalEarnedMoreHardCurrencyCloudMoreCoins",
                  {{12, 100}},
                  {{10, 900}},
                  12,
                  100,
                  "Merge Data: Local Data Wins",
                  1},
        MergeCase{"NoLocalFileCloudWithCars",
                  std::nullopt,
                  {{7, 70}},
                  7,
                  70,
                  "Merge Data: Local data null --> Using Cloud Data",
                  1},
        MergeCase{"NewPlayerEverywhere", std::nullopt, std::nullopt, 3, 33,
                  "Merge Data: Nuevo Jugador detectado. No hay datos locales ni en la nube. Se usarán los datos por "
                  "defecto.",
                  2}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// Each case fails one stage and leaves the others at Success, so reads is 1 only when both sign-in
// and open went through.
struct FailureCase {
    const char* name;
    SignInStatus signIn;
    SavedGameRequestStatus open, read;
    const char* message;
    int reads;
};

class CloudSaveFailureTest : public CloudSaveSystemTest, public ::testing::WithParamInterface<FailureCase> {};

// Whatever fails, the save file becomes the live record, the cloud copy is
// left alone and the start-up goes on.
TEST_P(CloudSaveFailureTest, LocalFileIsLiveAndCloudUntouched) {
    const FailureCase& c = GetParam();
    Boot(Record(10, 500));
    // With 50 hard currency this record would win a merge against the local 10, so a live 10 shows
    // that no cloud data was taken.
    twin->Store(CloudSaveSystem::SAVE_NAME, Record(50, 0).ToText(false));
    twin->script.signIn = c.signIn;
    twin->script.open = c.open;
    twin->script.read = c.read;
    SignIn();

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Has(c.message)) << c.message;
    EXPECT_EQ(LiveHc(), 10);
    EXPECT_EQ(LiveSc(), 500);
    EXPECT_EQ(twin->calls[Op::Read], c.reads);
    EXPECT_EQ(twin->calls[Op::Commit], 0);
    EXPECT_EQ(CloudRecord()->progressData.hardCurrencyAccumulated, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloudSaveFailureTest,
    ::testing::Values(FailureCase{"SignIn", SignInStatus::AuthenticationError, SavedGameRequestStatus::Success,
                                  SavedGameRequestStatus::Success, "Gp Services Auth FAILED!!", 0},
                      FailureCase{"Open", SignInStatus::Success, SavedGameRequestStatus::TimeoutError,
                                  SavedGameRequestStatus::Success, "Error abriendo archivo guardado: TimeoutError", 0},
                      FailureCase{"Read", SignInStatus::Success, SavedGameRequestStatus::Success,
                                  SavedGameRequestStatus::NetworkError,
                                  "Error cargando desde nube: NetworkError ---> Nos quedamos con los datos locales",
                                  1}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(CloudSaveSystemTest, SignInFailureMakesNoCloudRequestAndLocalSavesStayLocal) {
    Boot(Record(10, 500));
    twin->script.signIn = SignInStatus::Canceled;
    SignIn();
    EXPECT_EQ(cloud->GpGpAuthInitialized, "failed");
    EXPECT_TRUE(log.Has("Usuario no autenticado. Cargando solo localmente."));

    DataController::instance->ChangeSoftCurrencyAvailable(100);
    Settle();
    EXPECT_TRUE(log.Has("Usuario no autenticado. Guardando solo localmente."));
    EXPECT_EQ(twin->order, std::vector<Op>{Op::SignIn});
    // Adding 100 available coins also raises the accumulated total, here from 500 to 600, which is
    // the figure the merge compares.
    EXPECT_EQ(SaveSystem::LoadGameData()->progressData.softCurrencyAccumulated, 600);
}

// Playing without a cloud is said once a run on the terminal (warnings
// and errors reach it); the log keeps the line of every save.
TEST_F(CloudSaveSystemTest, WithoutACloudTheTerminalHearsItOnce) {
    enum class Without { Cloud, SignIn, Connection };
    const std::pair<const char*, Without> cases[] = {
        {"cloud off", Without::Cloud}, {"sign-in failed", Without::SignIn}, {"no connection", Without::Connection}};
    for (const auto& [name, without] : cases) {
        SCOPED_TRACE(name);
        if (without == Without::Cloud) {
            BootWithoutServices(Record(10, 500));
            SignIn();
        } else if (without == Without::SignIn) {
            Boot(Record(10, 500));
            twin->script.signIn = SignInStatus::NetworkError;
            SignIn();
        } else {
            Boot(Record(10, 500));
            cloud->LoadLocalData();  // as the start-up does without a connection
        }
        for (int i = 0; i < 3; ++i) SaveSomething();
        EXPECT_EQ(Warnings("solo localmente"), 1);
        EXPECT_EQ(log.Count("Usuario no autenticado. Guardando solo localmente."), 3);
        EXPECT_EQ(LiveSc(), 503);
        world.DestroyImmediate(cloud->gameObject());
        log.Clear();
    }
}

TEST_F(CloudSaveSystemTest, LocalSavesReachTheCloudAndAFailedWriteIsRetriedByTheNext) {
    Boot(Record(10, 500));
    SignIn();
    // Scripted after SignIn so that the merge's own commit succeeds and leaves 500 in the cloud;
    // the failed write must leave that figure standing.
    twin->script.commit = SavedGameRequestStatus::InternalError;
    DataController::instance->ChangeSoftCurrencyAvailable(100);
    Settle();
    EXPECT_TRUE(log.Has("Error guardando en nube: InternalError"));
    EXPECT_EQ(CloudRecord()->progressData.softCurrencyAccumulated, 500);

    twin->script.commit = SavedGameRequestStatus::Success;
    DataController::instance->ChangeSoftCurrencyAvailable(50);
    Settle();
    // A write carries the whole record, so this one makes up for the one that failed: 500 + 100 +
    // 50 = 650.
    EXPECT_EQ(CloudRecord()->progressData.softCurrencyAccumulated, 650);
    EXPECT_TRUE(log.CountContaining("Serializando datos para nube: {\"carDataList\":[") > 0);
}

// Saves in quick succession (a purchase saves twice) write one at a time:
// each open follows the commit before it, so this machine's own last write
// never reads as another machine's change, and the cloud ends on the last.
TEST_F(CloudSaveSystemTest, SavesInARowWriteOneAtATimeAndEndOnTheLast) {
    Boot(Record(10, 500));
    SignIn();
    // Drops the sign-in, open, read and commit of the start-up, so that the list holds only the
    // writes under test.
    twin->order.clear();
    // No frame runs between the three changes, so the second and third arrive while the first
    // write is open. They share one later write, giving two open and commit pairs for three saves.
    for (int i = 0; i < 3; ++i) DataController::instance->ChangeSoftCurrencyAvailable(10);
    Settle();

    const std::vector<Op> oneAtATime{Op::Open, Op::Commit, Op::Open, Op::Commit};
    EXPECT_EQ(twin->order, oneAtATime) << "the two saves made during the first write fold into one";
    EXPECT_EQ(*CloudRecord(), DataController::instance->gameData);
}

// The player buys and quits in the same frame: the open of that save would
// answer after the last frame, so the cloud save sends the live record as
// one request as it goes, and the cloud ends on it.
TEST_F(CloudSaveSystemTest, TheLastSaveBeforeQuittingReachesTheCloud) {
    Boot(Record(10, 500));
    SignIn();
    DataController::instance->ChangeSoftCurrencyAvailable(10);
    DataController::instance->ChangeSoftCurrencyAvailable(20);
    world.DestroyImmediate(*world.Find("CloudSaveSystem"));
    EXPECT_EQ(CloudRecord()->progressData.softCurrencyAccumulated, 530);
}

// A save made while the start-up load is still open neither turns the load
// into a write nor reaches the cloud before the merge has been decided.
TEST_F(CloudSaveSystemTest, LocalSaveDuringTheLoadWaitsForTheMerge) {
    Boot(Record(10, 500));
    twin->Store(CloudSaveSystem::SAVE_NAME, Record(12, 0).ToText(false));
    twin->script.delay[Op::Open] = 5;
    // Called directly because SignIn would settle thirty frames and finish the load; the delayed
    // open keeps it pending past the two frames below.
    cloud->GpGpAuthenticate({});
    world.Frame(1 / 60.0f);
    world.Frame(1 / 60.0f);
    ASSERT_TRUE(cloud->loading());
    DataController::instance->ChangeSoftCurrencyAvailable(100);
    Settle();

    EXPECT_EQ(twin->calls[Op::Read], 1);
    EXPECT_TRUE(log.Has("Merge Data: Cloud Data Wins"));
    EXPECT_EQ(LiveHc(), 12);
    ASSERT_GE(twin->order.size(), 4u);
    EXPECT_EQ(twin->order[2], Op::Read);
    EXPECT_EQ(*CloudRecord(), DataController::instance->gameData);
}

TEST_F(CloudSaveSystemTest, UnreadableCloudRecordIsEmptyAndKeptAside) {
    Boot(Record(10, 500));
    const std::string broken = "{\"carDataList\":[{\"itemsCollected\":1";
    twin->Store(CloudSaveSystem::SAVE_NAME, broken);
    SignIn();

    EXPECT_EQ(log.CountContaining("Cloud saved game MyGameSave is unusable"), 1);
    EXPECT_TRUE(log.Has("Merge Data: Local Data Wins"));
    EXPECT_EQ(LiveSc(), 500);
    int kept = 0;
    for (const std::string& name : dir.entries())
        if (name.rfind("MyGameSave.cloud.json.corrupt-", 0) == 0) {
            ++kept;
            EXPECT_EQ(TempDataDir::Read(dir.file(name)), broken);
        }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(CloudRecord()->progressData.softCurrencyAccumulated, 500);
}

// A cloud copy that cannot be read at start-up is loaded again before a
// write, but not by every save: a load waits a pause after the last one
// failed, which doubles with each failure (each step's saves take 1.5 s),
// and the cloud copy is never written over.
TEST_F(CloudSaveSystemTest, AnUnreadableCloudCopyIsLoadedAgainOnlyAfterAPause) {
    Boot(Record(10, 500));
    twin->Store(CloudSaveSystem::SAVE_NAME, Record(50, 0).ToText(false));
    twin->script.read = SavedGameRequestStatus::InternalError;
    SignIn();
    ASSERT_EQ(twin->calls[Op::Read], 1);

    const int pause = static_cast<int>(CloudSaveSystem::kFirstRetrySeconds);
    struct Step {
        int wait;   // seconds before the saves
        int reads;  // loads tried so far
    };
    const Step steps[] = {{0, 1}, {pause - 4, 1}, {4, 2}, {2 * pause - 4, 2}, {4, 3}};
    for (const Step& step : steps) {
        SCOPED_TRACE("after " + std::to_string(step.wait) + " s");
        Wait(step.wait);
        for (int i = 0; i < 3; ++i) SaveSomething();
        EXPECT_EQ(twin->calls[Op::Read], step.reads);
    }
    EXPECT_EQ(twin->calls[Op::Commit], 0);
    EXPECT_EQ(CloudRecord()->progressData.hardCurrencyAccumulated, 50);
    EXPECT_EQ(SaveSystem::LoadGameData()->progressData.softCurrencyAccumulated, 515) << "every save reached the file";
    EXPECT_EQ(log.CountContaining("Error cargando desde nube: InternalError"), 3);
}

struct RetryCase {
    const char* name;
    std::pair<int, int> cloud;  // hard, soft accumulated
    bool readFails;
    bool replaced;
};

class CloudSaveRetryTest : public CloudSaveSystemTest, public ::testing::WithParamInterface<RetryCase> {};

// After the start-up load failed, a save loads and merges the cloud copy
// while the player plays. The record in play, with a change made while the
// load was on its way and not saved yet, is what the cloud copy is merged
// with; it stays as it is unless the cloud copy wins, and then the player
// is told and the record that was in play is kept beside the save file.
TEST_P(CloudSaveRetryTest, TheRecordInPlayIsReplacedOnlyWithAWarning) {
    const RetryCase& c = GetParam();
    Boot(Record(10, 500));
    twin->Store(CloudSaveSystem::SAVE_NAME, Record(c.cloud.first, c.cloud.second).ToText(false));
    twin->script.open = SavedGameRequestStatus::TimeoutError;
    SignIn();
    ASSERT_EQ(twin->calls[Op::Read], 0);

    Wait(static_cast<int>(CloudSaveSystem::kFirstRetrySeconds));
    twin->script.open = SavedGameRequestStatus::Success;
    if (c.readFails) twin->script.read = SavedGameRequestStatus::NetworkError;
    twin->script.delay[Op::Read] = 5;
    DataController::instance->ChangeSoftCurrencyAvailable(100);
    world.Frame(1 / 60.0f);
    world.Frame(1 / 60.0f);
    ASSERT_TRUE(cloud->loading());
    DataController::instance->newCarSelected(1);  // saved with the next change only
    Settle();

    ASSERT_EQ(twin->calls[Op::Read], 1);
    std::vector<std::string> kept;
    for (const std::string& name : dir.entries())
        if (name.rfind("savefile.json.replaced-", 0) == 0) kept.push_back(name);
    if (c.replaced) {
        EXPECT_EQ(LiveHc(), c.cloud.first);
        EXPECT_EQ(Warnings("read only now, has more progress"), 1);
        ASSERT_EQ(kept.size(), 1u);
        std::string error;
        std::vector<std::string> mismatches;
        const std::optional<GameData> before =
            GameData::FromText(TempDataDir::Read(dir.file(kept[0])), error, mismatches);
        ASSERT_TRUE(before) << error;
        EXPECT_EQ(before->progressData.softCurrencyAccumulated, 600);
        EXPECT_EQ(before->progressData.carSelected, 1);
    } else {
        EXPECT_EQ(LiveHc(), 10);
        EXPECT_EQ(LiveSc(), 600);
        EXPECT_EQ(progress().carSelected, 1) << "the change not saved yet is still in play";
        EXPECT_EQ(Warnings("read only now"), 0);
        EXPECT_TRUE(kept.empty());
    }
    // The cloud copy is written once it has been merged, and then holds the
    // record in play.
    EXPECT_EQ(twin->calls[Op::Commit], c.readFails ? 0 : 1);
    if (!c.readFails) {
        EXPECT_EQ(*CloudRecord(), DataController::instance->gameData);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CloudSaveRetryTest,
                         ::testing::Values(RetryCase{"CloudEarnedMore", {50, 0}, false, true},
                                           RetryCase{"RecordInPlayEarnedMore", {10, 550}, false, false},
                                           RetryCase{"ReadFailsAgain", {50, 0}, true, false}),
                         [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

TEST_F(CloudSaveSystemTest, MergedRecordRefreshesTheGarageItArrivesIn) {
    Boot(Record(10, 500));
    GameData better = Record(12, 0);
    // Differs from the accumulated totals because the garage label shows the available coins; 4321
    // on the label can only have come from the cloud record.
    better.progressData.softCurrencyAvailable = 4321;
    twin->Store(CloudSaveSystem::SAVE_NAME, better.ToText(false));
    twin->script.delay[Op::Read] = 3;
    cloud->GpGpAuthenticate({});
    world.Frame(1 / 60.0f);
    // The garage starts while the read is still pending, so its label has to be refreshed when the
    // merge lands, not just filled when the scene starts.
    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    world.Frame(1 / 60.0f);
    ASSERT_TRUE(cloud->loading());
    Settle();
    EXPECT_EQ(LiveHc(), 12);
    EXPECT_EQ(ShownCoins(), "4321");
}

// A replay from the garage plays on a copy of an old record: whatever the
// cloud does meanwhile, it keeps and merges into the player's own.
class CloudSaveDuringReplayTest : public CloudSaveSystemTest {
protected:
    void WatchAnOldRun() {
        ReplayFile old;
        old.startRecord = Record(1, 20).ToJson();
        old.randomState = eng::Random::SaveState();
        const std::string path = dir.file("old.replay");
        std::ofstream(path) << old.ToText();
        std::string error;
        ASSERT_TRUE(ReplaySession::Choose(path, error)) << error;
        ASSERT_TRUE(ReplaySession::Enter());
        ASSERT_EQ(LiveSc(), 20);
    }
    void TearDown() override {
        ReplaySession::Leave();
        CloudSaveSystemTest::TearDown();
    }
};

class CloudWriteDuringReplayTest : public CloudSaveDuringReplayTest, public ::testing::WithParamInterface<bool> {};

// Whether the write lands during the replay or the game quits in it.
TEST_P(CloudWriteDuringReplayTest, AWriteUnderWayAsTheReplayStartsSendsThePlayersRecord) {
    const bool quit = GetParam();
    Boot(Record(10, 500));
    SignIn();
    twin->script.delay[Op::Open] = 5;
    DataController::instance->ChangeSoftCurrencyAvailable(100);
    world.Frame(1 / 60.0f);
    WatchAnOldRun();
    if (quit)
        world.DestroyImmediate(*world.Find("CloudSaveSystem"));
    else
        Settle();
    EXPECT_EQ(CloudRecord()->progressData.softCurrencyAccumulated, 600);
    ReplaySession::Leave();
    EXPECT_EQ(LiveSc(), 600);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloudWriteDuringReplayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "QuitDuringTheReplay" : "WriteLandsDuringTheReplay");
                         });

TEST_F(CloudSaveDuringReplayTest, ACloudCopyReadDuringAReplayMergesIntoThePlayersRecord) {
    Boot(Record(10, 500));
    // Less than the player's record, more than the replay's copy.
    twin->Store(CloudSaveSystem::SAVE_NAME, Record(5, 0).ToText(false));
    twin->script.delay[Op::Read] = 5;
    cloud->GpGpAuthenticate({});
    world.Frame(1 / 60.0f);
    WatchAnOldRun();
    Settle();
    EXPECT_EQ(LiveHc(), 1) << "the replay's copy is not merged with";
    ReplaySession::Leave();
    Settle();
    EXPECT_EQ(LiveHc(), 10);
    EXPECT_EQ(LiveSc(), 500);
    EXPECT_EQ(CloudRecord()->progressData.hardCurrencyAccumulated, 10);
}

}  // namespace
