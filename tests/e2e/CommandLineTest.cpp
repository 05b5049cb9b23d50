#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/DataFolderLock.h"

namespace {

namespace fs = std::filesystem;

fs::path DataFolder() {
    return fs::temp_directory_path() / ("bf-e2e-cli-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Runs the game binary with `args` on a data folder of the running test's
// own (runs in parallel must not share one: a second game on a data
// folder exits) and returns its exit status; what it printed goes to
// `output` when asked for.
int RunGame(const std::string& args, std::string* output = nullptr) {
    const fs::path data = DataFolder();
    const fs::path printed = data.string() + ".out";
    std::string cmd = std::string(BF_TEST_BINARY_DIR) + "/app/boostfield --data-dir " + data.string() + " " + args +
                      " >" + printed.string() + " 2>&1";
    int raw = std::system(cmd.c_str());
    if (output) {
        std::ifstream in(printed);
        *output = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::remove(printed);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Every run's data folder goes with the test.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { fs::remove_all(DataFolder()); }
    void TearDown() override { fs::remove_all(DataFolder()); }
};

}  // namespace

// A second game on a data folder that a game holds says so and exits with
// its own status, touching nothing there; once the first one is gone the
// folder is free again.
TEST_F(CommandLine, ASecondGameOnTheSameDataFolderExitsWithItsOwnStatus) {
    std::string said;
    {
        const eng::DataFolderLock firstGame(DataFolder().string());
        ASSERT_EQ(firstGame.state(), eng::DataFolderLock::State::Held);
        EXPECT_EQ(RunGame("--headless --seconds 1", &said), 5);
        EXPECT_NE(said.find("the game is already running with the data folder " + DataFolder().string()),
                  std::string::npos)
            << said;
        EXPECT_FALSE(fs::exists(DataFolder() / "logs"));
    }
    EXPECT_EQ(RunGame("--headless --seconds 1"), 0);
}

TEST_F(CommandLine, HeadlessRunOfTwoSecondsExitsCleanly) { EXPECT_EQ(RunGame("--headless --seconds 2"), 0); }

TEST_F(CommandLine, BadArgumentsExitWithUsageError) {
    EXPECT_EQ(RunGame("--headless --bogus"), 2);
    EXPECT_EQ(RunGame("--headless --seconds"), 2);
    EXPECT_EQ(RunGame("--headless --seconds abc"), 2);
    EXPECT_EQ(RunGame("--headless --seed -4"), 2);
    EXPECT_EQ(RunGame("--headless --seconds nan"), 2) << "a run that would never end";
    EXPECT_EQ(RunGame("--headless --seconds 1e30"), 2);
    EXPECT_EQ(RunGame("--headless --frame-time 0.5"), 2) << "more physics steps than a frame catches up";
    EXPECT_EQ(RunGame("--headless --replay /nonexistent.replay"), 2);
    EXPECT_EQ(RunGame("--headless --replay /tmp"), 2) << "a folder";
    EXPECT_EQ(RunGame("--screenshot /tmp/never.png --at inf"), 2);
    EXPECT_EQ(RunGame("--headless --window-size 100x100"), 2) << "smaller than the interface is laid out for";
}

TEST_F(CommandLine, UnknownSceneFailsInsteadOfRunningNothing) {
    EXPECT_EQ(RunGame("--headless --seconds 1 --scene 42"), 1);
}

TEST_F(CommandLine, AScriptThatIsNoRegularFileOrTooLargeIsRefused) {
    EXPECT_EQ(RunGame("--headless --seconds 1 --input-script /tmp"), 2) << "a folder plays nothing silently otherwise";
    EXPECT_EQ(RunGame("--headless --seconds 1 --input-script /dev/zero"), 2) << "a device never ends";
    EXPECT_EQ(RunGame("--headless --seconds 1 --input-script /nonexistent.input"), 2);
}
