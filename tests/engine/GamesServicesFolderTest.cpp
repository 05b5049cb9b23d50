#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/FolderGamesServices.h"
#include "engine/services/GamesServicesFactory.h"
#include "GamesServicesDriver.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::SavedGameMetadata;
using eng::SavedGameRequestStatus;

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The folder backend on its own thread, with a blocking helper per request
// that pumps as a frame loop would until the reply has come.
class GamesServicesFolderTest : public ::testing::Test {
protected:
    void Use(std::unique_ptr<eng::GamesServices> next) {
        services = std::move(next);
        driver = GamesServicesDriver(*services);
    }
    void Await() { driver.Await(); }
    eng::SignInStatus SignIn() { return driver.SignIn(); }
    SavedGameMetadata Open() { return driver.Open(); }
    std::string Read(const SavedGameMetadata& game) { return driver.Read(game); }
    SavedGameRequestStatus Commit(const SavedGameMetadata& game, const std::string& text) {
        return driver.Commit(game, text);
    }
    std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Version(const fs::path& folder, const std::string& marker, const std::string& text, double played,
                        std::int64_t modifiedMs) {
        WriteFile(folder / ("MyGameSave" + marker + ".json"), text);
        SavedGameMetadata m;
        m.totalTimePlayedSeconds = played;
        m.lastModifiedMs = modifiedMs;
        WriteFile(folder / ("MyGameSave.meta" + marker + ".json"), m.ToMetaText());
    }

    TestFolder root{"bf-cloud-folder"};
    fs::path folder = root.path() / "cloud";
    std::unique_ptr<eng::GamesServices> services = std::make_unique<eng::FolderGamesServices>(folder);
    GamesServicesDriver driver{*services};
    eng::LogCapture log;
};

TEST_F(GamesServicesFolderTest, SignInKeepsOnePlayerIdAndRepliesOnlyWhenPumped) {
    bool replied = false;
    services->Authenticate([&](eng::SignInStatus) { replied = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(replied);  // the work is done, but the reply waits for a frame
    Await();
    ASSERT_TRUE(replied);
    ASSERT_TRUE(services->IsAuthenticated());
    const std::string id = services->PlayerId();
    EXPECT_GE(id.size(), 8u);
    EXPECT_FALSE(services->DisplayName().empty());

    Use(std::make_unique<eng::FolderGamesServices>(folder));
    EXPECT_EQ(SignIn(), eng::SignInStatus::Success);
    EXPECT_EQ(services->PlayerId(), id);
}

TEST_F(GamesServicesFolderTest, SignInFailsWhereTheFolderCannotBeMade) {
    WriteFile(root.path() / "file", "x");
    Use(std::make_unique<eng::FolderGamesServices>(root.path() / "file" / "cloud"));
    EXPECT_NE(SignIn(), eng::SignInStatus::Success);
    EXPECT_FALSE(services->IsAuthenticated());
    EXPECT_EQ(log.CountContaining("cannot be used"), 1);
}

TEST_F(GamesServicesFolderTest, CommitWritesTheBareRecordAndAHalfWrittenFileIsNeverRead) {
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    SavedGameMetadata game = Open();
    EXPECT_EQ(Read(game), "");  // never written: an empty saved game
    ASSERT_EQ(Commit(game, "{\"a\":1}"), SavedGameRequestStatus::Success);
    EXPECT_EQ(GamesServicesDriver::ReadFile(folder / "MyGameSave.json"), "{\"a\":1}");

    // A writer killed between its temporary file and the rename.
    WriteFile(folder / "MyGameSave.json.tmp-Ab12Cd", "{\"a\":2, \"trunc");
    game = Open();
    EXPECT_EQ(Read(game), "{\"a\":1}");
    EXPECT_FALSE(fs::exists(folder / "conflicts"));
}

TEST_F(GamesServicesFolderTest, ConflictCopiesLeaveTheLongestPlayedThenTheNewestAndKeepTheRest) {
    fs::create_directories(folder);
    Version(folder, "", "main", 10, 3000);
    Version(folder, ".sync-conflict-20261224-101500-ABCDEFG", "longest", 20, 1000);
    Version(folder, " (conflicted copy 2026-12-24)", "newer but shorter", 10, 5000);
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    EXPECT_EQ(Read(Open()), "longest");
    EXPECT_EQ(log.CountContaining("3 conflicting versions; kept MyGameSave.sync-conflict-20261224-101500-ABCDEFG.json"),
              1);

    const std::vector<std::string> kept = Names(folder / "conflicts");
    EXPECT_EQ(kept,
              (std::vector<std::string>{"MyGameSave (conflicted copy 2026-12-24).json", "MyGameSave.json",
                                        "MyGameSave.meta (conflicted copy 2026-12-24).json", "MyGameSave.meta.json"}));
    EXPECT_EQ(GamesServicesDriver::ReadFile(folder / "conflicts" / "MyGameSave.json"), "main");
    EXPECT_EQ(Names(folder),
              (std::vector<std::string>{"MyGameSave.json", "MyGameSave.meta.json", "conflicts", "player-id"}));

    // Equal played times: the newest wins, the main file included.
    Version(folder, ".sync-conflict-20261225-090000-XYZ", "older", 20, 500);
    EXPECT_EQ(Read(Open()), "longest");
    EXPECT_EQ(GamesServicesDriver::ReadFile(folder / "conflicts" / "MyGameSave.sync-conflict-20261225-090000-XYZ.json"),
              "older");
}

TEST_F(GamesServicesFolderTest, CommitOverAVersionWrittenSinceTheOpenKeepsThatVersion) {
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    SavedGameMetadata game = Open();
    ASSERT_EQ(Commit(game, "first"), SavedGameRequestStatus::Success);
    game = Open();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WriteFile(folder / "MyGameSave.json", "from another program");
    ASSERT_EQ(Commit(game, "second"), SavedGameRequestStatus::Success);
    EXPECT_EQ(GamesServicesDriver::ReadFile(folder / "MyGameSave.json"), "second");
    EXPECT_EQ(GamesServicesDriver::ReadFile(folder / "conflicts" / "MyGameSave.json"), "from another program");

    // A version that played longer is not replaced: the commit reports it.
    game = Open();
    Version(folder, "", "played for hours", 7200, 1);
    EXPECT_EQ(Commit(game, "third"), SavedGameRequestStatus::ConflictError);
    EXPECT_EQ(GamesServicesDriver::ReadFile(folder / "MyGameSave.json"), "played for hours");
}

// A cloud folder that others can write into (a sync tool shares it): a
// link in it is refused with an error naming it, and what it points to
// outside the folder is never read or written.
struct LinkCase {
    const char* name;
    const char* linked;  // the entry of the cloud folder that is a link
    bool signInFails;    // else the open fails
};

class GamesServicesFolderLinkTest : public GamesServicesFolderTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(GamesServicesFolderLinkTest, ALinkIsRefusedAndNothingOutsideIsWritten) {
    fs::create_directories(folder);
    const fs::path outside = root.path() / "outside";
    fs::create_directories(outside / "folder");
    WriteFile(outside / "file", "not the game's");
    Version(folder, "", "main, shorter played", 1, 1);
    Version(folder, ".sync-conflict-20261224-101500-ABCDEFG", "the winner", 2, 1);
    const bool isFolder = GetParam().linked == std::string("conflicts");
    fs::remove(folder / GetParam().linked);
    fs::create_symlink(isFolder ? outside / "folder" : outside / "file", folder / GetParam().linked);

    const eng::SignInStatus signIn = SignIn();
    if (GetParam().signInFails) {
        EXPECT_NE(signIn, eng::SignInStatus::Success);
    } else {
        ASSERT_EQ(signIn, eng::SignInStatus::Success);
        services->OpenWithAutomaticConflictResolution("MyGameSave", {});
        Await();
    }
    int errorsNamingIt = 0;
    for (const auto& entry : log.entries())
        errorsNamingIt += entry.level == eng::LogLevel::Error &&
                          entry.message.find((folder / GetParam().linked).string()) != std::string::npos;
    EXPECT_GE(errorsNamingIt, 1) << GetParam().name;
    EXPECT_EQ(GamesServicesDriver::ReadFile(outside / "file"), "not the game's");
    EXPECT_TRUE(fs::is_empty(outside / "folder"));
    EXPECT_TRUE(fs::is_symlink(folder / GetParam().linked));
}

INSTANTIATE_TEST_SUITE_P(Links, GamesServicesFolderLinkTest,
                         ::testing::Values(LinkCase{"PlayerId", "player-id", true},
                                           LinkCase{"Record", "MyGameSave.json", false},
                                           LinkCase{"Metadata", "MyGameSave.meta.json", false},
                                           LinkCase{"Conflicts", "conflicts", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A link made between the open and the commit is not written through.
TEST_F(GamesServicesFolderTest, ACommitNeverWritesThroughALink) {
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    const SavedGameMetadata game = Open();
    const fs::path outside = root.path() / "outside.json";
    WriteFile(outside, "not the game's");
    fs::create_symlink(outside, folder / "MyGameSave.json");
    EXPECT_NE(Commit(game, "{\"a\":1}"), SavedGameRequestStatus::Success);
    EXPECT_EQ(GamesServicesDriver::ReadFile(outside), "not the game's");
    EXPECT_EQ(log.CountContaining((folder / "MyGameSave.json").string() + " is a link"), 1);
}

// A "conflicts" that is a file: the move aside fails, so the main record
// stays where it is, and the log says so as an error, never "moved".
TEST_F(GamesServicesFolderTest, AConflictsThatIsNotAFolderLeavesTheMainRecordInPlace) {
    fs::create_directories(folder);
    WriteFile(folder / "conflicts", "a file");
    Version(folder, "", "main", 10, 3000);
    Version(folder, ".sync-conflict-20261224-101500-ABCDEFG", "longest", 20, 1000);
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    EXPECT_EQ(Read(Open()), "main");
    EXPECT_EQ(GamesServicesDriver::ReadFile(folder / "MyGameSave.sync-conflict-20261224-101500-ABCDEFG.json"),
              "longest");
    EXPECT_EQ(log.CountContaining("moved to"), 0);
    EXPECT_EQ(log.CountContaining("is not a folder"), 1);

    // A commit over a version written meanwhile cannot keep it: no write.
    SavedGameMetadata game = Open();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WriteFile(folder / "MyGameSave.json", "from another program");
    EXPECT_NE(Commit(game, "mine"), SavedGameRequestStatus::Success);
    EXPECT_EQ(GamesServicesDriver::ReadFile(folder / "MyGameSave.json"), "from another program");
}

TEST_F(GamesServicesFolderTest, SignInRemovesTheTemporaryFilesOfAStoppedWrite) {
    fs::create_directories(folder);
    WriteFile(folder / "MyGameSave.json.tmp-Ab12Cd", "{\"a\":2, \"trunc");
    WriteFile(folder / "player-id.tmp-Zz99Yy", "dead");
    WriteFile(folder / "MyGameSave.meta.json.tmp-Qq11Ww", "being written right now");
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    fs::last_write_time(folder / "MyGameSave.json.tmp-Ab12Cd", old);
    fs::last_write_time(folder / "player-id.tmp-Zz99Yy", old);
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"MyGameSave.meta.json.tmp-Qq11Ww", "player-id"}));
}

TEST_F(GamesServicesFolderTest, ConflictsKeepsTheNewestCopiesAndSaysWhenItDropsOlderOnes) {
    fs::create_directories(folder / "conflicts");
    const auto now = fs::file_time_type::clock::now();
    const std::size_t kept = eng::FolderGamesServices::kKeptConflictFiles;
    for (std::size_t i = 0; i < kept; ++i) {
        const fs::path copy = folder / "conflicts" / ("MyGameSave-" + std::to_string(i) + ".json");
        WriteFile(copy, "old");
        fs::last_write_time(copy, now - std::chrono::hours(100 - i));
    }
    Version(folder, "", "main", 10, 3000);
    Version(folder, " (conflicted copy 2026-12-24)", "newer but shorter", 10, 1000);
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    EXPECT_EQ(Read(Open()), "main");
    const std::vector<std::string> names = Names(folder / "conflicts");
    EXPECT_EQ(names.size(), kept);
    EXPECT_EQ(std::count(names.begin(), names.end(), "MyGameSave-0.json"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "MyGameSave (conflicted copy 2026-12-24).json"), 1);
    EXPECT_EQ(log.CountContaining("keeps the newest 40 files; 2 older ones were removed"), 1);
}

// A player id that is no short printable token (a page of text, control
// characters) is kept aside and replaced.
TEST_F(GamesServicesFolderTest, APlayerIdThatIsNotAShortPrintableTokenIsReplaced) {
    fs::create_directories(folder);
    const std::string bad = "abc\n[error] forged\x1b[31m";
    WriteFile(folder / "player-id", bad);
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    const std::string id = services->PlayerId();
    EXPECT_GE(id.size(), 8u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    std::vector<std::string> aside;
    for (const std::string& name : Names(folder))
        if (name.rfind("player-id.corrupt-", 0) == 0) aside.push_back(GamesServicesDriver::ReadFile(folder / name));
    EXPECT_EQ(aside, std::vector<std::string>{bad});
    EXPECT_EQ(log.CountContaining("is not a short printable token"), 1);
}

TEST(GamesServicesFactoryTest, TextChoosesTheBackend) {
    TestFolder root("bf-cloud-factory");
    eng::SettingsStore settings;
    eng::LogCapture log;
    EXPECT_EQ(eng::GamesServicesFactory::Create("off", "/unused", settings), nullptr);
    auto byDefault = eng::GamesServicesFactory::Create("", (root.path() / "cloud").string(), settings);
    EXPECT_EQ(byDefault->Describe(), "folder " + (root.path() / "cloud").string());
    auto folder = eng::GamesServicesFactory::Create((root.path() / "Sync").string(), "/unused", settings);
    EXPECT_EQ(folder->Describe(), "folder " + (root.path() / "Sync").string());
    auto dav = eng::GamesServicesFactory::Create("https://me:secret@dav.example/saves", "/unused", settings);
    EXPECT_EQ(dav->Describe(), "WebDAV folder https://dav.example/saves/");
    EXPECT_EQ(log.CountContaining("secret"), 0);
}

TEST(GamesServicesFactoryTest, SettingsWithAPasswordBecomePrivate) {
    TestFolder root("bf-cloud-settings");
    const fs::path file = root.path() / "settings.json";
    WriteFile(file, "{\"cloudUser\":\"me\",\"cloudPassword\":\"hunter2\"}");
    ::chmod(file.c_str(), 0644);
    eng::SettingsStore settings(file.string());
    eng::LogCapture log;
    auto dav = eng::GamesServicesFactory::Create("http://127.0.0.1:1/dav", "/unused", settings);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // and stays so when the game writes its settings again
    settings.SetString("quality", "low");
    settings.Flush();
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(log.CountContaining("hunter2"), 0);
}

}  // namespace
