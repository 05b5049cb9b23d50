/*
 * Runs the built game as a child process through the shell and judges it from outside, by its exit
 * status, its terminal output and the files it leaves. Each test works in its own scratch
 * directory, which the fixture creates and removes. One test compares a quiet run with a verbose
 * one, and the other takes the display variables away and expects a refusal.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kGame = std::string(BF_TEST_BINARY_DIR) + "/app/boostfield";

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game; its exit status, with what it wrote on the terminal.
int RunGame(const std::string& args, const fs::path& terminal) {
    // The file redirect has to come before 2>&1, so that both streams land in the file. The other
    // way round, stderr would miss it.
    const int raw = std::system((kGame + " " + args + " >" + terminal.string() + " 2>&1").c_str());
    // A game killed by a signal has no exit status. It gives -1, which matches neither 0 nor 3.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class TerminalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's files.
        root = fs::temp_directory_path() / ("bf-terminal-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

}  // namespace

TEST_F(TerminalTest, InformationGoesToTheRunLogAndToTheTerminalOnlyWhenVerbose) {
    const std::string run = "--headless --seconds 1 --data-dir " + (root / "data").string();
    ASSERT_EQ(RunGame(run, root / "quiet.txt"), 0);
    EXPECT_EQ(Slurp(root / "quiet.txt").find("[info]"), std::string::npos) << Slurp(root / "quiet.txt");
    ASSERT_EQ(RunGame(run + " --verbose", root / "verbose.txt"), 0);
    EXPECT_NE(Slurp(root / "verbose.txt").find("[info] Stopped after"), std::string::npos);

    int logs = 0;
    for (const auto& e : fs::directory_iterator(root / "data/logs")) {
        ++logs;
        EXPECT_NE(Slurp(e.path()).find("[info] Stopped after"), std::string::npos) << e.path();
    }
    // Both runs share one data directory, so two files also show that the second run did not
    // overwrite the first one's log.
    EXPECT_EQ(logs, 2) << "one log per run";
}

TEST_F(TerminalTest, WithoutADisplayTheWindowedGameSaysWhyAndExitsWithThree) {
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
    const std::string data = " --data-dir " + (root / "data").string();
    for (const std::string& args : {std::string("--scene 2 --seconds 30"),
                                    "--scene 9 --screenshot " + (root / "none.png").string() + " --at 1"}) {
        SCOPED_TRACE(args);
        // The env prefix must stand before the program, so RunGame cannot build this command. The
        // redirect truncates out.txt, so each pass reads only its own output.
        const int raw =
            std::system((noDisplay + kGame + " " + args + data + " >" + (root / "out.txt").string() + " 2>&1").c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 3) << "SDL's fallback draws into memory, for ever";
        EXPECT_NE(Slurp(root / "out.txt").find("no display"), std::string::npos) << Slurp(root / "out.txt");
    }
    EXPECT_FALSE(fs::exists(root / "none.png"));
    EXPECT_EQ(std::system((kGame + " --headless --seconds 1" + data + " >/dev/null 2>&1").c_str()), 0)
        << "a headless run needs no display";
}
