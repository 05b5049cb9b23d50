#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "game/state/InitialRecord.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/WebDavTestServer.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two machines that share one synced cloud folder, each with its own data
// and config folders; the probe answers from a local server, named on the
// command line of the first and in the settings of the second. Both
// players have already chosen about ads, so no consent card waits.
class CloudStartupRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bf-e2e-cloud-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* machine : {"a", "b"}) {
            fs::create_directories(root / machine / "data");
            fs::create_directories(root / machine / "config" / "boostfield");
            nlohmann::json settings = {{"adsConsent", "personalised"}};
            if (machine == std::string("b")) settings["probeUrl"] = server.url("/ok");
            std::ofstream(root / machine / "config" / "boostfield" / "settings.json") << settings.dump();
        }
        fs::create_directories(root / "sync");
    }
    void TearDown() override { fs::remove_all(root); }

    // Starts the game with no --scene, as a player does. The probe and the
    // cloud folder take real time while a headless clock races ahead, so
    // the run is given ample game time (a loaded machine runs out of 120 s
    // of it before the probe answers).
    int Run(const std::string& machine, int seconds, const std::string& cloud = "") {
        const fs::path home = root / machine;
        const std::string login = cloud.empty() ? ""
                                                : std::string("BOOSTFIELD_CLOUD_USER=") + WebDavTestServer::kUser +
                                                      " BOOSTFIELD_CLOUD_PASSWORD=" + WebDavTestServer::kPassword + " ";
        const std::string cmd = login + "XDG_CONFIG_HOME=" + (home / "config").string() + " " + BF_TEST_BINARY_DIR +
                                "/app/boostfield --headless --seconds " + std::to_string(seconds) + " --data-dir " +
                                (home / "data").string() + " --cloud " +
                                (cloud.empty() ? (root / "sync").string() : cloud) +
                                (machine == "a" ? " --probe-url " + server.url("/ok") : std::string()) + " --log " +
                                (home / "log.txt").string() + " >/dev/null 2>&1";
        fs::remove(home / "log.txt");
        const int raw = std::system(cmd.c_str());
        log = Slurp(home / "log.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    nlohmann::json Save(const std::string& machine) const {
        return nlohmann::json::parse(Slurp(root / machine / "data" / "savefile.json"), nullptr, false);
    }

    LocalHttpServer server;
    fs::path root;
    std::string log;
};

}  // namespace

TEST_F(CloudStartupRunTest, TheSecondMachinePicksUpTheFirstOnesProgressThroughTheMerge) {
    GameData record = InitialRecord::NewPlayer();
    record.progressData.hardCurrencyAvailable = record.progressData.hardCurrencyAccumulated = 40;
    record.progressData.softCurrencyAvailable = record.progressData.softCurrencyAccumulated = 7777;
    std::ofstream(root / "a" / "data" / "savefile.json") << record.ToJson().dump(4);

    ASSERT_EQ(Run("a", 600), 0);
    EXPECT_NE(log.find("Conectado a Internet"), std::string::npos) << log;
    EXPECT_NE(log.find("Next Scene!!"), std::string::npos);
    EXPECT_NE(log.find("Cambio de escena: 1"), std::string::npos);
    ASSERT_TRUE(fs::exists(root / "sync" / "MyGameSave.json")) << log;

    ASSERT_EQ(Run("b", 600), 0);
    EXPECT_NE(log.find("Conectado a Internet"), std::string::npos) << log;
    EXPECT_NE(log.find("Cambio de escena: 1"), std::string::npos);
    const nlohmann::json b = Save("b");
    ASSERT_TRUE(b.is_object()) << log;
    EXPECT_EQ(b["progressData"]["hardCurrencyAvailable"], 40);
    EXPECT_EQ(b["progressData"]["softCurrencyAccumulated"], 7777);
}

// The same two machines on Apache's WebDAV, whose entity tags are weak
// within a second of a write. The first plays while the server is down:
// its progress stays in its save file and reaches the server at its next
// start. The second then picks it up, and no save of either was taken for
// another machine's. The headless clock races ahead of the server's real
// time, hence the long runs.
TEST_F(CloudStartupRunTest, OverWebDavProgressMadeWhileTheServerWasDownReachesTheOtherMachine) {
    if (const std::string why = WebDavTestServer::Missing(WebDavTestServer::Kind::Apache); !why.empty())
        GTEST_SKIP() << why;
    WebDavTestServer dav(root / "dav", WebDavTestServer::Kind::Apache);
    ASSERT_TRUE(dav.running()) << dav.errorLog();
    GameData record = InitialRecord::NewPlayer();
    record.progressData.hardCurrencyAvailable = record.progressData.hardCurrencyAccumulated = 40;
    record.progressData.softCurrencyAvailable = record.progressData.softCurrencyAccumulated = 7777;
    std::ofstream(root / "a" / "data" / "savefile.json") << record.ToJson().dump(4);

    dav.Stop();
    ASSERT_EQ(Run("a", 600, dav.folderUrl()), 0);
    EXPECT_NE(log.find("Gp Services Auth FAILED!!"), std::string::npos) << log;
    EXPECT_EQ(Save("a")["progressData"]["softCurrencyAccumulated"], 7777);

    dav.Restart();
    ASSERT_TRUE(dav.running());
    ASSERT_EQ(Run("a", 1800, dav.folderUrl()), 0);
    EXPECT_NE(log.find("Guardado en nube exitoso!"), std::string::npos) << log;
    ASSERT_TRUE(fs::exists(dav.folder() / "MyGameSave.json")) << log;

    ASSERT_EQ(Run("b", 1800, dav.folderUrl()), 0);
    EXPECT_NE(log.find("Gp Services Auth SUCCESS!!"), std::string::npos) << log;
    const nlohmann::json b = Save("b");
    ASSERT_TRUE(b.is_object()) << log;
    EXPECT_EQ(b["progressData"]["hardCurrencyAvailable"], 40);
    EXPECT_EQ(b["progressData"]["softCurrencyAccumulated"], 7777);
    EXPECT_EQ(log.find("another machine"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(dav.folder() / "conflicts"));
}
