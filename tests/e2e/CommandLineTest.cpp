#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// Runs the game binary with `args` and returns its exit status.
int RunGame(const std::string& args) {
    std::string cmd = std::string(BF_TEST_BINARY_DIR) + "/app/boostfield " + args + " >/dev/null 2>&1";
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(CommandLine, HeadlessRunOfTwoSecondsExitsCleanly) { EXPECT_EQ(RunGame("--headless --seconds 2"), 0); }

TEST(CommandLine, BadArgumentsExitWithUsageError) {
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
}

TEST(CommandLine, UnknownSceneFailsInsteadOfRunningNothing) { EXPECT_EQ(RunGame("--headless --seconds 1 --scene 42"), 1); }

TEST(CommandLine, AScriptThatIsNoRegularFileOrTooLargeIsRefused) {
    EXPECT_EQ(RunGame("--headless --seconds 1 --input-script /tmp"), 2) << "a folder plays nothing silently otherwise";
    EXPECT_EQ(RunGame("--headless --seconds 1 --input-script /dev/zero"), 2) << "a device never ends";
    EXPECT_EQ(RunGame("--headless --seconds 1 --input-script /nonexistent.input"), 2);
}
