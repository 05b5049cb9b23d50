/*
 * Drives WebDavGamesServices against real servers and scripted ones, and judges it by returned
 * statuses, log messages and the files in the server's folder. The first fixture starts a server
 * under a temporary folder; Machine() makes clients of it, and GamesServicesDriver turns their
 * requests into calls that hand back the outcome. Where two machines take part, the order of opens
 * and commits decides which of them holds a stale revision. The scripted servers answer from a
 * lambda by method and path, which allows refusals, endless bodies and silence. Some tests destroy
 * the client while a save is pending, as part of what they check.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/GamesServicesFactory.h"
#include "engine/services/WebDavGamesServices.h"
#include "GamesServicesDriver.h"
#include "tests/support/HostileHttpServer.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WebDavTestServer.h"

namespace {

namespace fs = std::filesystem;
using eng::SavedGameRequestStatus;
using eng::WebDavGamesServices;

using Kind = WebDavTestServer::Kind;

// Two machines on one WebDAV server that the test runs on 127.0.0.1:
// lighttpd's and Apache's, which nobody here wrote.
class GamesServicesWebDavTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        // Skipping here leaves server null and keeps the test body from running, so a machine
        // without this server program reports a skip instead of a failure.
        if (const std::string why = WebDavTestServer::Missing(GetParam()); !why.empty()) GTEST_SKIP() << why;
        server = std::make_unique<WebDavTestServer>(root.path(), GetParam());
        ASSERT_TRUE(server->running()) << server->errorLog();
    }
    // Runs after a skipped or failed SetUp too, hence the check for a null server. The log is
    // printed here because the server and its folder go away with the fixture.
    void TearDown() override {
        if (HasFailure() && server) std::cerr << "The server's error log:\n" << server->errorLog();
    }
    // Returns the contents, not the names, of the files in conflicts/. The directory order is
    // unspecified, so a test that expects more than one copy has to sort before it compares.
    std::vector<std::string> ConflictCopies() const {
        std::vector<std::string> kept;
        // With an error code the iterator of a missing folder equals the end iterator instead of
        // throwing, so no conflicts/ folder gives an empty list.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(server->folder() / "conflicts", ec))
            kept.push_back(GamesServicesDriver::ReadFile(e.path()));
        return kept;
    }
    // Each call makes a separate client with the same folder and user, which is how one process
    // plays two machines: they share nothing here but what the server stores.
    std::unique_ptr<WebDavGamesServices> Machine(const std::string& password = WebDavTestServer::kPassword) {
        return std::make_unique<WebDavGamesServices>(
            server->folderUrl(), WebDavGamesServices::Credentials{WebDavTestServer::kUser, password});
    }

    // Declared before the server that runs inside it: members are destroyed in reverse order, so
    // the server goes before its folder does.
    TestFolder root{"bf-cloud-webdav"};
    std::unique_ptr<WebDavTestServer> server;
    eng::LogCapture log;
};

TEST_P(GamesServicesWebDavTest, SignInMakesTheFolderAndBothMachinesShareOnePlayer) {
    auto first = Machine();
    GamesServicesDriver one(*first);
    ASSERT_EQ(one.SignIn(), eng::SignInStatus::Success);
    // Looks at the disk instead of asking the client, so the folder is shown to exist on the
    // server itself.
    EXPECT_TRUE(fs::is_directory(server->folder()));
    EXPECT_EQ(first->DisplayName(), WebDavTestServer::kUser);

    auto second = Machine();
    GamesServicesDriver two(*second);
    ASSERT_EQ(two.SignIn(), eng::SignInStatus::Success);
    // The second client starts with no knowledge of the first, so equal ids mean that it took the
    // id from the server instead of making its own.
    EXPECT_EQ(second->PlayerId(), first->PlayerId());
}

TEST_P(GamesServicesWebDavTest, WrongPasswordFailsSignInWithoutSayingThePassword) {
    auto machine = Machine("not-the-password");
    GamesServicesDriver driver(*machine);
    EXPECT_EQ(driver.SignIn(), eng::SignInStatus::AuthenticationError);
    EXPECT_FALSE(machine->IsAuthenticated());
    // One message, not several: a refused login is reported once and not repeated by further
    // attempts.
    EXPECT_EQ(log.CountContaining("HTTP 401"), 1);
    EXPECT_EQ(log.CountContaining("not-the-password"), 0);
    // A sign-in that is refused must leave nothing behind on the server, not even the folder that
    // a successful one makes.
    EXPECT_FALSE(fs::exists(server->folder()));
}

// The login comes from the environment, else from the settings.
TEST_P(GamesServicesWebDavTest, FactoryTakesTheLoginFromEnvironmentOrSettings) {
    eng::SettingsStore settings;
    settings.SetString("cloudUser", WebDavTestServer::kUser);
    // The settings hold the right user with a wrong password, so the result of a sign-in tells
    // which source supplied the login: failure means the settings, success the environment.
    settings.SetString("cloudPassword", "stale-password");
    {
        auto fromSettings = eng::GamesServicesFactory::Create(server->folderUrl(), "/unused", settings);
        EXPECT_EQ(GamesServicesDriver(*fromSettings).SignIn(), eng::SignInStatus::AuthenticationError);
    }
    ::setenv("BOOSTFIELD_CLOUD_USER", WebDavTestServer::kUser, 1);
    ::setenv("BOOSTFIELD_CLOUD_PASSWORD", WebDavTestServer::kPassword, 1);
    auto fromEnvironment = eng::GamesServicesFactory::Create(server->folderUrl(), "/unused", settings);
    // The status is kept and checked after the variables are removed, so that they are set for
    // both the creation and the sign-in but can't leak into the steps or tests that follow.
    const eng::SignInStatus status = GamesServicesDriver(*fromEnvironment).SignIn();
    ::unsetenv("BOOSTFIELD_CLOUD_USER");
    ::unsetenv("BOOSTFIELD_CLOUD_PASSWORD");
    EXPECT_EQ(status, eng::SignInStatus::Success);

    // With the variables gone, the same settings object now has the right password; success shows
    // that a newly created service picks up the changed value.
    settings.SetString("cloudPassword", WebDavTestServer::kPassword);
    auto fixedSettings = eng::GamesServicesFactory::Create(server->folderUrl(), "/unused", settings);
    EXPECT_EQ(GamesServicesDriver(*fixedSettings).SignIn(), eng::SignInStatus::Success);
}

TEST_P(GamesServicesWebDavTest, CommitAndReadBackTheBareRecord) {
    auto machine = Machine();
    GamesServicesDriver driver(*machine);
    ASSERT_EQ(driver.SignIn(), eng::SignInStatus::Success);
    eng::SavedGameMetadata game = driver.Open();
    // Opening a record that does not exist yet succeeds and reads as empty, so a first run needs
    // no special case.
    EXPECT_EQ(driver.Read(game), "");
    ASSERT_EQ(driver.Commit(game, "{\"v\":1}"), SavedGameRequestStatus::Success);
    // The file holds exactly the committed bytes, with no wrapper or header around them.
    EXPECT_EQ(GamesServicesDriver::ReadFile(server->folder() / "MyGameSave.json"), "{\"v\":1}");
    // Opened again because the metadata from before the commit describes the version that was
    // replaced; the new revision is what the next commit is checked against.
    game = driver.Open();
    EXPECT_FALSE(game.revision.empty());
    EXPECT_EQ(driver.Read(game), "{\"v\":1}");
    ASSERT_EQ(driver.Commit(game, "{\"v\":2}"), SavedGameRequestStatus::Success);
    EXPECT_EQ(driver.Read(driver.Open()), "{\"v\":2}");
}

// Both machines open the same version; the second to commit finds the
// first one's write, keeps it in conflicts/ and lands its own (newer).
TEST_P(GamesServicesWebDavTest, ConcurrentWriteIsDetectedAndTheOtherVersionKept) {
    auto first = Machine();
    auto second = Machine();
    GamesServicesDriver one(*first), two(*second);
    ASSERT_EQ(one.SignIn(), eng::SignInStatus::Success);
    ASSERT_EQ(two.SignIn(), eng::SignInStatus::Success);
    ASSERT_EQ(one.Commit(one.Open(), "base"), SavedGameRequestStatus::Success);

    // Both opens come before either commit, so both hold the revision of "base". Once two has
    // written, the revision held by one is stale.
    const eng::SavedGameMetadata seenByOne = one.Open();
    const eng::SavedGameMetadata seenByTwo = two.Open();
    ASSERT_EQ(two.Commit(seenByTwo, "from two"), SavedGameRequestStatus::Success);
    // Success although the revision is stale: neither commit passes a play time, so the later
    // write wins, and "from two" moves to conflicts/ instead of being lost.
    ASSERT_EQ(one.Commit(seenByOne, "from one"), SavedGameRequestStatus::Success);
    EXPECT_EQ(log.CountContaining("was written by another machine; that version is kept in conflicts/"), 1);

    EXPECT_EQ(GamesServicesDriver::ReadFile(server->folder() / "MyGameSave.json"), "from one");
    EXPECT_EQ(ConflictCopies(), std::vector<std::string>{"from two"});
}

// A player buying one thing after the other: every save opens and commits
// at once, within the second in which Apache's tags are weak. The game's
// own last write is never taken for another machine's.
TEST_P(GamesServicesWebDavTest, APurchaseLoopLeavesNoConflictCopy) {
    auto machine = Machine();
    GamesServicesDriver driver(*machine);
    ASSERT_EQ(driver.SignIn(), eng::SignInStatus::Success);
    // Twelve rounds without a pause, so that many writes fall within one second. The last one
    // writes 1000 - 12 = 988, the value expected in the file.
    for (int purchase = 1; purchase <= 12; ++purchase)
        ASSERT_EQ(driver.Commit(driver.Open(), "{\"coins\":" + std::to_string(1000 - purchase) + "}"),
                  SavedGameRequestStatus::Success)
            << "purchase " << purchase;
    EXPECT_EQ(GamesServicesDriver::ReadFile(server->folder() / "MyGameSave.json"), "{\"coins\":988}");
    EXPECT_FALSE(fs::exists(server->folder() / "conflicts"));
    EXPECT_EQ(log.CountContaining("another machine"), 0);
}

// Apache's weak tag of a fresh write turns strong a second later: a commit
// over the tag its open saw is refused, and what the server holds (this
// machine's own write) shows that no other machine wrote.
TEST_P(GamesServicesWebDavTest, AnOwnWriteWhoseTagChangedIsNoConflict) {
    auto machine = Machine();
    GamesServicesDriver driver(*machine);
    ASSERT_EQ(driver.SignIn(), eng::SignInStatus::Success);
    ASSERT_EQ(driver.Commit(driver.Open(), "first"), SavedGameRequestStatus::Success);
    // Opened right after the write, to catch the tag while it is still the early one.
    const eng::SavedGameMetadata seen = driver.Open();
    // Longer than the one second the tag needs to change, with 200 ms to spare. A shorter sleep
    // could leave the tag as it was, and the commit would pass without reaching the case under
    // test.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_EQ(driver.Commit(seen, "second"), SavedGameRequestStatus::Success);
    EXPECT_EQ(GamesServicesDriver::ReadFile(server->folder() / "MyGameSave.json"), "second");
    EXPECT_FALSE(fs::exists(server->folder() / "conflicts"));
}

// A version that played longer than the commit's is never replaced.
TEST_P(GamesServicesWebDavTest, ConcurrentWriteThatPlayedLongerWins) {
    auto first = Machine();
    auto second = Machine();
    GamesServicesDriver one(*first), two(*second);
    ASSERT_EQ(one.SignIn(), eng::SignInStatus::Success);
    ASSERT_EQ(two.SignIn(), eng::SignInStatus::Success);
    // No record exists at this point, so both machines open an empty one. The conflict arises
    // because a record appears in between, not because a known one changed.
    const eng::SavedGameMetadata seenByOne = one.Open();
    const eng::SavedGameMetadata seenByTwo = two.Open();
    eng::SavedGameMetadataUpdate hours;
    hours.totalTimePlayedSeconds = 7200;
    ASSERT_EQ(two.Commit(seenByTwo, "played for hours", hours), SavedGameRequestStatus::Success);
    // This commit passes no play time to set against the 7200 seconds (two hours) already stored,
    // so it is refused with ConflictError, and the file keeps the other machine's text.
    EXPECT_EQ(one.Commit(seenByOne, "just started"), SavedGameRequestStatus::ConflictError);
    EXPECT_EQ(GamesServicesDriver::ReadFile(server->folder() / "MyGameSave.json"), "played for hours");
}

// The server goes away mid-game and comes back: requests fail at once
// meanwhile, and the next save lands.
TEST_P(GamesServicesWebDavTest, ServerGoneIsANetworkErrorNotAHang) {
    auto machine = Machine();
    GamesServicesDriver driver(*machine);
    ASSERT_EQ(driver.SignIn(), eng::SignInStatus::Success);
    ASSERT_EQ(driver.Commit(driver.Open(), "before"), SavedGameRequestStatus::Success);
    server->Stop();
    const auto started = std::chrono::steady_clock::now();
    // The argument is the status this open is expected to end with; the default used elsewhere in
    // the test would not fit a stopped server.
    driver.Open(SavedGameRequestStatus::NetworkError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // The same client and driver carry on without a new sign-in, so the session has to outlive the
    // outage.
    server->Restart();
    ASSERT_TRUE(server->running());
    ASSERT_EQ(driver.Commit(driver.Open(), "after"), SavedGameRequestStatus::Success);
    EXPECT_EQ(GamesServicesDriver::ReadFile(server->folder() / "MyGameSave.json"), "after");
}

// The last save of a run, made in the frame the player quits: its open
// would answer after the last frame, so it goes as one request that the
// services send before they go.
TEST_P(GamesServicesWebDavTest, TheLastSaveBeforeQuittingReachesTheServer) {
    auto machine = Machine();
    // The driver is a temporary that ends with this statement. Nothing drives the client after it,
    // so the save below can't rely on later frames.
    ASSERT_EQ(GamesServicesDriver(*machine).SignIn(), eng::SignInStatus::Success);
    const std::string last = "{\"coins\":42}";
    machine->CommitLatest("MyGameSave", {last.begin(), last.end()});
    // Destroying the client has to finish the pending request before it returns; the file is read
    // straight afterwards with no wait in between.
    machine.reset();
    EXPECT_EQ(GamesServicesDriver::ReadFile(server->folder() / "MyGameSave.json"), last);
}

// Servers that misbehave, scripted on 127.0.0.1: each case ends as a
// failure with a message naming what went wrong, in bounded time, without
// keeping what the server sends.
struct HostileCase {
    const char* name;
    HostileHttpServer::Script script;
    bool signInFails;  // else the sign-in works and the open fails
    const char* said;  // a fragment of the warning
};

// A 207 answer with an empty multistatus element: well-formed, but listing no entries. It is
// enough for the sign-in to go on to the player id.
HostileHttpServer::Answer Listing() {
    HostileHttpServer::Answer a = HostileHttpServer::Status(207);
    a.body = "<multistatus xmlns=\"DAV:\"/>";
    return a;
}

// The text comes first and the filler after it, so an answer can begin like a real record and then
// run far past the client's limit.
HostileHttpServer::Answer Body(std::string text, std::uint64_t filler = 0, bool untilClosed = false) {
    HostileHttpServer::Answer a;
    a.body = std::move(text);
    a.endlessBytes = filler;
    a.untilClosed = untilClosed;
    return a;
}

// The well-behaved baseline: sign-in succeeds with the id "abc123", and other paths, the record
// among them, are answered 404. The scripts below override one answer and pass the rest here, so a
// failure can be traced to that one answer.
HostileHttpServer::Answer Friendly(const std::string& method, const std::string& path) {
    if (method == "PROPFIND") return Listing();
    if (path.find("player-id") != std::string::npos) return Body("abc123\n");
    return HostileHttpServer::Status(404);
}

std::vector<HostileCase> HostileCases() {
    constexpr std::uint64_t kGigabyte = 1ull << 30;
    return {
        {"PlayerIdMissingAndItsCreationRefused",
         [](const std::string& method, const std::string& path) -> HostileHttpServer::Answer {
             // The two answers contradict each other: reading the id gives 404, yet creating it
             // gives 412, as if it existed. The client has to give up with both codes in its
             // message instead of trying in a circle.
             if (method == "PROPFIND") return Listing();
             if (path.find("player-id") != std::string::npos)
                 return HostileHttpServer::Status(method == "PUT" ? 412 : 404);
             return HostileHttpServer::Status(404);
         },
         true, "says the player id is missing (HTTP 404) and refuses to make it (HTTP 412)"},
        {"PlayerIdThatIsAWebPage",
         [](const std::string& method, const std::string& path) -> HostileHttpServer::Answer {
             // The body has a line break followed by text that looks like a log line. It fails the
             // check for a short printable token, so the page is not taken as the player id.
             if (path.find("player-id") != std::string::npos && method == "GET")
                 return Body("<html>\n[error] forged line</html>");
             return Friendly(method, path);
         },
         true, "is not a short printable token"},
        {"EndlessListing",
         [](const std::string& method, const std::string&) -> HostileHttpServer::Answer {
             HostileHttpServer::Answer a = Listing();
             // The comma joins both assignments into one statement, so both depend on the
             // condition. A listing may be 65536 bytes (64 KiB) at most, far less than the
             // gigabyte offered.
             if (method == "PROPFIND") a.endlessBytes = kGigabyte, a.untilClosed = true;
             return a;
         },
         true, "the answer is larger than 65536 bytes"},
        {"GigabyteRecord",
         [](const std::string& method, const std::string& path) -> HostileHttpServer::Answer {
             // A record may be larger than a listing, up to 16777216 bytes (16 MiB), but the
             // gigabyte here is 64 times that.
             if (method == "GET" && path.find("MyGameSave.json") != std::string::npos) return Body("{", kGigabyte);
             return Friendly(method, path);
         },
         false, "the answer is larger than 16777216 bytes"},
        {"EndlessRecord",
         [](const std::string& method, const std::string& path) -> HostileHttpServer::Answer {
             // The same limit has to hold for 64 GiB with the other way of ending the body, so
             // that it does not hang on how the answer is delimited.
             if (method == "GET" && path.find("MyGameSave.json") != std::string::npos)
                 return Body("{", 64 * kGigabyte, true);
             return Friendly(method, path);
         },
         false, "the answer is larger than 16777216 bytes"},
        {"SilentOnTheRecord",
         [](const std::string& method, const std::string& path) -> HostileHttpServer::Answer {
             // No answer arrives, so there is no size or status to object to: the operation's time
             // limit has to end the wait, and the open reports TimeoutError.
             if (method == "GET" && path.find("MyGameSave.json") != std::string::npos)
                 return HostileHttpServer::Silent();
             return Friendly(method, path);
         },
         false, "MyGameSave at WebDAV folder"},
        {"SilentOnSignIn",
         [](const std::string&, const std::string&) -> HostileHttpServer::Answer {
             return HostileHttpServer::Silent();
         },
         true, "Sign-in at WebDAV folder"},
    };
}

class GamesServicesHostileDavTest : public ::testing::TestWithParam<HostileCase> {};

// The client lives in an inner block so that the time measured after it includes its destruction.
// The server is declared outside and therefore outlives the client that talks to it.
TEST_P(GamesServicesHostileDavTest, EndsAsAFailureWithAMessageInBoundedTime) {
    HostileHttpServer server(GetParam().script);
    eng::LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    {
        // One second per operation keeps the silent cases short; the bound of four seconds below
        // leaves room for sign-in, open and shutdown together.
        WebDavGamesServices machine(server.url("/dav/saves/"), {"player", "pw"}, /*operationSeconds=*/1);
        GamesServicesDriver driver(machine);
        const eng::SignInStatus signIn = driver.SignIn();
        if (GetParam().signInFails) {
            EXPECT_NE(signIn, eng::SignInStatus::Success);
        } else {
            ASSERT_EQ(signIn, eng::SignInStatus::Success);
            // The silent record is the one case that ends in a timeout; the oversized ones are
            // InternalError. It is told apart by its message, compared as a std::string because
            // two equal literals may have different addresses.
            const eng::SavedGameMetadata game = driver.Open(
                GetParam().said == std::string("MyGameSave at WebDAV folder") ? SavedGameRequestStatus::TimeoutError
                                                                              : SavedGameRequestStatus::InternalError);
            EXPECT_FALSE(game.isOpen);
        }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(log.CountContaining(GetParam().said), 1) << GetParam().name;
    // What the server sent was refused early, not taken in whole.
    EXPECT_LT(server.fillerSent(), 64u << 20);
}

INSTANTIATE_TEST_SUITE_P(Cases, GamesServicesHostileDavTest, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A server that refuses a write over a version it still holds unchanged
// (its tag for it changed, or it compares tags strictly): the bytes show
// that the version is this machine's own, and the write goes ahead.
TEST(GamesServicesOwnVersionTest, ARefusedWriteOverTheOwnUnchangedVersionGoesAhead) {
    // Declared before the server because its script refers to them and must not outlive them. They
    // are atomic so that the script may run on another thread than the checks.
    std::atomic<int> puts{0};
    std::atomic<int> conflictRequests{0};
    HostileHttpServer server([&](const std::string& method, const std::string& path) -> HostileHttpServer::Answer {
        if (path.find("conflicts") != std::string::npos) ++conflictRequests;
        if (method == "GET" && path.find("MyGameSave.json") != std::string::npos) {
            // Each read returns the same bytes and the same weak tag, so the version looks
            // unchanged since the open even after a write was refused.
            HostileHttpServer::Answer a = Body("{\"coins\":1}");
            a.headers = "ETag: W/\"1\"\r\n";
            return a;
        }
        // The increment yields the old value: the first write sees 0 and gets 412, the second sees
        // 1 and gets 204. That makes the count of 2 checked below.
        if (method == "PUT" && path.find("MyGameSave.json") != std::string::npos)
            return HostileHttpServer::Status(puts++ == 0 ? 412 : 204);
        if (method == "PUT") return HostileHttpServer::Status(204);
        return Friendly(method, path);
    });
    eng::LogCapture log;
    WebDavGamesServices machine(server.url("/dav/"), {});
    GamesServicesDriver driver(machine);
    ASSERT_EQ(driver.SignIn(), eng::SignInStatus::Success);
    EXPECT_EQ(driver.Commit(driver.Open(), "{\"coins\":2}"), SavedGameRequestStatus::Success);
    EXPECT_EQ(puts, 2);
    EXPECT_EQ(log.CountContaining("another machine"), 0);
    // Counts requests of any method, so not even an attempt to make or look into conflicts/ goes
    // unnoticed.
    EXPECT_EQ(conflictRequests, 0);
}

// Quitting while a request hangs on a silent server waits at most the quit
// deadline, however long the operation could have taken.
TEST(GamesServicesQuitTest, QuittingNeverWaitsOnTheNetworkForMoreThanTwoSeconds) {
    HostileHttpServer server([](const std::string& method, const std::string& path) -> HostileHttpServer::Answer {
        // Sign-in still works, since the id is answered as usual; the hang begins with the write
        // of the record.
        if (method == "PUT" && path.find("MyGameSave") != std::string::npos) return HostileHttpServer::Silent();
        return Friendly(method, path);
    });
    eng::LogCapture log;
    // Sixty seconds is far beyond the bound checked below, so the operation's own time limit can't
    // be what ends the wait.
    auto machine = std::make_unique<WebDavGamesServices>(server.url("/dav/"), WebDavGamesServices::Credentials{},
                                                         /*operationSeconds=*/60);
    ASSERT_EQ(GamesServicesDriver(*machine).SignIn(), eng::SignInStatus::Success);
    const std::string record = "{}";
    machine->CommitLatest("MyGameSave", {record.begin(), record.end()});
    machine->CommitLatest("MyGameSave", {record.begin(), record.end()});
    // Gives the first write time to get under way, so that quitting meets a request that already
    // hangs and not one that has yet to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto quitting = std::chrono::steady_clock::now();
    machine.reset();
    EXPECT_LE(std::chrono::steady_clock::now() - quitting, std::chrono::milliseconds(2000));
    // Two saves of the same record were made, yet the message counts one request given up at
    // quitting.
    EXPECT_EQ(log.CountContaining("1 requests to WebDAV folder"), 1);
}

// Runs the tests of the fixture once for each server kind, with the kind's name at the end of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Servers, GamesServicesWebDavTest, ::testing::Values(Kind::Lighttpd, Kind::Apache),
                         [](const auto& info) { return std::string(WebDavTestServer::Name(info.param)); });

}  // namespace
