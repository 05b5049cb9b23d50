/*
 * Drives the logger and the run-log folder against real files in a scratch directory and a
 * captured stderr. The fixture gives each test an empty folder and afterwards closes the log files
 * and puts the console level back, because both belong to the static logger and would carry over
 * into the next test. Output is compared as whole text, so a change in line format or order fails
 * here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/RunLogs.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs at the same time apart. Tests within one process
        // share the name, so leftovers are removed before the folder is created.
        folder = fs::temp_directory_path() / ("bf-log-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        eng::Log::CloseFiles();
        eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
        fs::remove_all(folder);
    }
    fs::path folder;
};

}  // namespace

TEST_F(LogTest, TheTerminalShowsWarningsAndErrorsAndTheFilesEverything) {
    ASSERT_TRUE(eng::Log::OpenFile((folder / "a.log").string()));
    ASSERT_TRUE(eng::Log::OpenFile((folder / "b.log").string()));
    testing::internal::CaptureStderr();
    eng::Log::Info("quiet line");
    eng::Log::Warning("loud line");
    // Lowering the level affects later messages only: "quiet line" stays off the terminal, while
    // both files already hold it.
    eng::Log::SetConsoleLevel(eng::LogLevel::Info);
    eng::Log::Info("verbose line");
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "[warning] loud line\n[info] verbose line\n");
    for (const char* file : {"a.log", "b.log"})
        EXPECT_EQ(Slurp(folder / file), "[info] quiet line\n[warning] loud line\n[info] verbose line\n") << file;
    // OpenFile does not create missing parent folders; it answers false.
    EXPECT_FALSE(eng::Log::OpenFile((folder / "no/such/folder/c.log").string()));
}

TEST_F(LogTest, RunLogsKeepTheLastFewRunsAndNothingElseIsTouched) {
    const fs::path logs = folder / "logs";
    fs::create_directories(logs);
    for (const char* old : {"run-20260101-000000-1.log", "run-20260102-000000-1.log", "run-20260103-000000-1.log"})
        std::ofstream(logs / old) << "old\n";
    std::ofstream(logs / "notes.txt") << "mine\n";
    std::string error;
    const std::string next = eng::RunLogs::Start(logs.string(), 3, error);
    ASSERT_FALSE(next.empty()) << error;
    EXPECT_EQ(fs::path(next).parent_path(), logs);
    // rfind from position 0 can match only at the start, so 0 means the name has this prefix.
    EXPECT_EQ(fs::path(next).filename().string().rfind("run-", 0), 0u);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(logs)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The new name is absent from the listing: Start makes room and returns a path, but the file
    // does not exist yet.
    EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "run-20260102-000000-1.log", "run-20260103-000000-1.log"}))
        << "room for the new run: two old ones stay";
    // The path leads through notes.txt, a plain file, so no folder can be made there.
    EXPECT_TRUE(eng::RunLogs::Start((folder / "logs/notes.txt/sub").string(), 3, error).empty());
    EXPECT_FALSE(error.empty());
}

// Text from outside cannot forge a line or drive the terminal: each kind
// of control character reaches the terminal, the files and the sinks
// escaped, on the one line of its message.
TEST_F(LogTest, ControlCharactersAreEscapedSoNoMessageForgesALine) {
    struct Case {
        std::string said;
        std::string shown;
    };
    // The csi literal is split because a hex escape would otherwise swallow the digits of "31m".
    // Its two bytes are one control character, shown by code point, while the accented letter
    // passes unchanged.
    const std::vector<Case> cases = {
        {"id abc\n[error] forged", "id abc\\n[error] forged"},
        {"over\rwrite", "over\\rwrite"},
        {"tab\there", "tab\\there"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        {"csi \xc2\x9b"
         "31m",
         "csi \\u009b31m"},
        {"caf\xc3\xa9 stays", "caf\xc3\xa9 stays"},
    };
    ASSERT_TRUE(eng::Log::OpenFile((folder / "run.log").string()));
    // Must exist before the first message. Its entries hold the message without level or newline,
    // hence the comparison with shown alone.
    eng::LogCapture capture;
    std::string expected;
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        eng::Log::Warning(c.said);
        expected += "[warning] " + c.shown + "\n";
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    EXPECT_EQ(Slurp(folder / "run.log"), expected);
    ASSERT_EQ(capture.entries().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(capture.entries()[i].message, cases[i].shown);
}
