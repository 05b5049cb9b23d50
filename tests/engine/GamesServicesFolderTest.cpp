#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/FolderGamesServices.h"
#include "engine/platform/GamesServicesFactory.h"
#include "engine/platform/SettingsStore.h"
#include "GamesServicesDriver.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::SavedGameMetadata;
using eng::SavedGameRequestStatus;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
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
    EXPECT_EQ(ReadFile(folder / "MyGameSave.json"), "{\"a\":1}");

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
    EXPECT_EQ(log.CountContaining("3 conflicting versions; kept MyGameSave.sync-conflict-20261224-101500-ABCDEFG.json"), 1);

    const std::vector<std::string> kept = Names(folder / "conflicts");
    EXPECT_EQ(kept, (std::vector<std::string>{"MyGameSave (conflicted copy 2026-12-24).json", "MyGameSave.json",
                                              "MyGameSave.meta (conflicted copy 2026-12-24).json",
                                              "MyGameSave.meta.json"}));
    EXPECT_EQ(ReadFile(folder / "conflicts" / "MyGameSave.json"), "main");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"MyGameSave.json", "MyGameSave.meta.json", "conflicts", "player-id"}));

    // Equal played times: the newest wins, the main file included.
    Version(folder, ".sync-conflict-20261225-090000-XYZ", "older", 20, 500);
    EXPECT_EQ(Read(Open()), "longest");
    EXPECT_EQ(ReadFile(folder / "conflicts" / "MyGameSave.sync-conflict-20261225-090000-XYZ.json"), "older");
}

TEST_F(GamesServicesFolderTest, CommitOverAVersionWrittenSinceTheOpenKeepsThatVersion) {
    ASSERT_EQ(SignIn(), eng::SignInStatus::Success);
    SavedGameMetadata game = Open();
    ASSERT_EQ(Commit(game, "first"), SavedGameRequestStatus::Success);
    game = Open();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    WriteFile(folder / "MyGameSave.json", "from another program");
    ASSERT_EQ(Commit(game, "second"), SavedGameRequestStatus::Success);
    EXPECT_EQ(ReadFile(folder / "MyGameSave.json"), "second");
    EXPECT_EQ(ReadFile(folder / "conflicts" / "MyGameSave.json"), "from another program");

    // A version that played longer is not replaced: the commit reports it.
    game = Open();
    Version(folder, "", "played for hours", 7200, 1);
    EXPECT_EQ(Commit(game, "third"), SavedGameRequestStatus::ConflictError);
    EXPECT_EQ(ReadFile(folder / "MyGameSave.json"), "played for hours");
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
