/*
 * Runs the WebDAV save service against a local server and checks both what the client reports and
 * which files land in the server's folder. The fixture starts the server and hands out clients,
 * and each test but the factory one wraps a client in a named GamesServicesDriver that gives
 * sign-in, open, read and commit as calls with a result. Tests that use saves sign in first. The
 * metadata from an open goes into a later commit, which is how the service can tell that the save
 * changed in between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "GamesServicesDriver.h"
#include "engine/core/Log.h"
#include "engine/platform/GamesServicesFactory.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/WebDavGamesServices.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WebDavTestServer.h"

namespace {

namespace fs = std::filesystem;
using eng::SavedGameRequestStatus;
using eng::WebDavGamesServices;

// A file that can't be opened reads as an empty string, not as an error, so a missing save shows
// up as a mismatch in the comparisons below.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two machines on one WebDAV server that the test runs on 127.0.0.1.
class GamesServicesWebDavTest : public ::testing::Test {
protected:
    // Both a skip and a failed assertion here keep the test body from running, so the bodies may
    // use the server pointer without checking it. The error log goes into the failure message, so
    // a server that didn't start says why.
    void SetUp() override {
        if (const std::string why = WebDavTestServer::Missing(); !why.empty()) GTEST_SKIP() << why;
        server = std::make_unique<WebDavTestServer>(root.path());
        ASSERT_TRUE(server->running()) << ReadFile(root.path() / "error.log");
    }
    // Each call gives a new client for the same folder and user, which is how one process plays
    // two machines.
    std::unique_ptr<WebDavGamesServices> Machine(const std::string& password = WebDavTestServer::kPassword) {
        return std::make_unique<WebDavGamesServices>(server->folderUrl(),
                                                     WebDavGamesServices::Credentials{WebDavTestServer::kUser, password});
    }

    // Must stay above the server: members are destroyed in reverse order, so the server is gone
    // before the folder it works in.
    TestFolder root{"bf-cloud-webdav"};
    std::unique_ptr<WebDavTestServer> server;
    eng::LogCapture log;
};

TEST_F(GamesServicesWebDavTest, SignInMakesTheFolderAndBothMachinesShareOnePlayer) {
    auto first = Machine();
    GamesServicesDriver one(*first);
    ASSERT_EQ(one.SignIn(), eng::SignInStatus::Success);
    EXPECT_TRUE(fs::is_directory(server->folder()));
    EXPECT_EQ(first->DisplayName(), WebDavTestServer::kUser);

    auto second = Machine();
    GamesServicesDriver two(*second);
    ASSERT_EQ(two.SignIn(), eng::SignInStatus::Success);
    EXPECT_EQ(second->PlayerId(), first->PlayerId());
}

TEST_F(GamesServicesWebDavTest, WrongPasswordFailsSignInWithoutSayingThePassword) {
    auto machine = Machine("not-the-password");
    GamesServicesDriver driver(*machine);
    EXPECT_EQ(driver.SignIn(), eng::SignInStatus::AuthenticationError);
    EXPECT_FALSE(machine->IsAuthenticated());
    EXPECT_EQ(log.CountContaining("HTTP 401"), 1);
    EXPECT_EQ(log.CountContaining("not-the-password"), 0);
    // A refused login leaves no folder behind, though a good one creates it.
    EXPECT_FALSE(fs::exists(server->folder()));
}

// The login comes from the environment, else from the settings.
TEST_F(GamesServicesWebDavTest, FactoryTakesTheLoginFromEnvironmentOrSettings) {
    eng::SettingsStore settings;
    settings.SetString("cloudUser", WebDavTestServer::kUser);
    settings.SetString("cloudPassword", "stale-password");
    {
        // The user name is right here, so the failure shows that the password from the settings is
        // the one in use.
        auto fromSettings = eng::GamesServicesFactory::Create(server->folderUrl(), "/unused", settings);
        EXPECT_EQ(GamesServicesDriver(*fromSettings).SignIn(), eng::SignInStatus::AuthenticationError);
    }
    ::setenv("BOOSTFIELD_CLOUD_USER", WebDavTestServer::kUser, 1);
    ::setenv("BOOSTFIELD_CLOUD_PASSWORD", WebDavTestServer::kPassword, 1);
    auto fromEnvironment = eng::GamesServicesFactory::Create(server->folderUrl(), "/unused", settings);
    // The status is kept until the variables are gone. They belong to the whole process, and left
    // in place they could supply the login for the next case and for later tests.
    const eng::SignInStatus status = GamesServicesDriver(*fromEnvironment).SignIn();
    ::unsetenv("BOOSTFIELD_CLOUD_USER");
    ::unsetenv("BOOSTFIELD_CLOUD_PASSWORD");
    EXPECT_EQ(status, eng::SignInStatus::Success);

    settings.SetString("cloudPassword", WebDavTestServer::kPassword);
    auto fixedSettings = eng::GamesServicesFactory::Create(server->folderUrl(), "/unused", settings);
    EXPECT_EQ(GamesServicesDriver(*fixedSettings).SignIn(), eng::SignInStatus::Success);
}

TEST_F(GamesServicesWebDavTest, CommitAndReadBackTheBareRecord) {
    auto machine = Machine();
    GamesServicesDriver driver(*machine);
    ASSERT_EQ(driver.SignIn(), eng::SignInStatus::Success);
    eng::SavedGameMetadata game = driver.Open();
    // Nothing is stored yet: opening still succeeds and the content is empty.
    EXPECT_EQ(driver.Read(game), "");
    ASSERT_EQ(driver.Commit(game, "{\"v\":1}"), SavedGameRequestStatus::Success);
    EXPECT_EQ(ReadFile(server->folder() / "MyGameSave.json"), "{\"v\":1}");
    game = driver.Open();
    EXPECT_FALSE(game.revision.empty());
    EXPECT_EQ(driver.Read(game), "{\"v\":1}");
    ASSERT_EQ(driver.Commit(game, "{\"v\":2}"), SavedGameRequestStatus::Success);
    EXPECT_EQ(driver.Read(driver.Open()), "{\"v\":2}");
}

// Both machines open the same version; the second to commit finds the
// first one's write, keeps it in conflicts/ and lands its own (newer).
TEST_F(GamesServicesWebDavTest, ConcurrentWriteIsDetectedAndTheOtherVersionKept) {
    auto first = Machine();
    auto second = Machine();
    GamesServicesDriver one(*first), two(*second);
    ASSERT_EQ(one.SignIn(), eng::SignInStatus::Success);
    ASSERT_EQ(two.SignIn(), eng::SignInStatus::Success);
    ASSERT_EQ(one.Commit(one.Open(), "base"), SavedGameRequestStatus::Success);

    // Both opens must come before either commit. From here, two's commit replaces "base" without a
    // conflict, and one's commit, still based on "base", meets "from two".
    const eng::SavedGameMetadata seenByOne = one.Open();
    const eng::SavedGameMetadata seenByTwo = two.Open();
    ASSERT_EQ(two.Commit(seenByTwo, "from two"), SavedGameRequestStatus::Success);
    ASSERT_EQ(one.Commit(seenByOne, "from one"), SavedGameRequestStatus::Success);
    EXPECT_EQ(log.CountContaining("was written by another machine; that version is kept in conflicts/"), 1);

    EXPECT_EQ(ReadFile(server->folder() / "MyGameSave.json"), "from one");
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(server->folder() / "conflicts")) kept.push_back(ReadFile(e.path()));
    // Exactly one file: "base" isn't kept, because two had seen it before replacing it.
    EXPECT_EQ(kept, std::vector<std::string>{"from two"});
}

// A version that played longer than the commit's is never replaced.
TEST_F(GamesServicesWebDavTest, ConcurrentWriteThatPlayedLongerWins) {
    auto first = Machine();
    auto second = Machine();
    GamesServicesDriver one(*first), two(*second);
    ASSERT_EQ(one.SignIn(), eng::SignInStatus::Success);
    ASSERT_EQ(two.SignIn(), eng::SignInStatus::Success);
    const eng::SavedGameMetadata seenByOne = one.Open();
    const eng::SavedGameMetadata seenByTwo = two.Open();
    eng::SavedGameMetadataUpdate hours;
    hours.totalTimePlayedSeconds = 7200;
    ASSERT_EQ(two.Commit(seenByTwo, "played for hours", hours), SavedGameRequestStatus::Success);
    // Unlike in the test above, the late commit is refused: it gives no played time, against the
    // 7200 seconds already stored.
    EXPECT_EQ(one.Commit(seenByOne, "just started"), SavedGameRequestStatus::ConflictError);
    EXPECT_EQ(ReadFile(server->folder() / "MyGameSave.json"), "played for hours");
}

TEST_F(GamesServicesWebDavTest, ServerGoneIsANetworkErrorNotAHang) {
    auto machine = Machine();
    GamesServicesDriver driver(*machine);
    ASSERT_EQ(driver.SignIn(), eng::SignInStatus::Success);
    // Destroys the server under a client that is signed in. The open below is told to expect the
    // error instead of success.
    server.reset();
    driver.Open(SavedGameRequestStatus::NetworkError);
}

}  // namespace
