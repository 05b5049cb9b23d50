/*
 * Runs the check-format script as a separate process and judges it by exit status and output: 0
 * when all is formatted, 1 when a source is not, 2 for wrong usage. The fixture builds a small git
 * tree to check and repair; the plain tests use the project itself and a bad flag.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/CommandOutput.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

CommandOutput RunFormatCheck(const std::string& args) {
    // The arguments go into a shell command as they are, so callers quote paths themselves. Error
    // output is merged in, so a failed expectation can print it.
    return RunCommand(std::string(BF_SOURCE_DIR) + "/scripts/check-format " + args + " 2>&1");
}

// A git tree of its own with the project's .clang-format, one file laid out
// as it says and one not.
class FormatCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(BF_SOURCE_DIR) / ".clang-format", root / ".clang-format");
        std::ofstream(root / "Good.cpp") << "int Answer() { return 42; }\n";
        std::ofstream(root / "Bad.cpp") << "int  Answer( ){\nreturn 42;}\n";
        std::ofstream(root / "notes.txt") << "int  not( ){ code }\n";
        ASSERT_EQ(RunCommand("cd '" + root.string() + "' && git init -q && git add . 2>&1").status, 0);
    }
    // Must stay above root, which refers to the path inside it.
    TestFolder folder{"bf-format"};
    const fs::path& root = folder.path();
};

}  // namespace

TEST_F(FormatCheckTest, AnUnformattedSourceFailsByNameUntilItIsFormatted) {
    const CommandOutput found = RunFormatCheck("'" + root.string() + "'");
    EXPECT_EQ(found.status, 1) << found.output;
    EXPECT_NE(found.output.find("Bad.cpp: not formatted"), std::string::npos) << found.output;
    EXPECT_EQ(found.output.find("Good.cpp"), std::string::npos) << found.output;
    EXPECT_EQ(found.output.find("notes.txt"), std::string::npos) << "only C++ sources are checked";
    // Repairs the files in place, so the same check that failed above has to pass next.
    ASSERT_EQ(RunFormatCheck("--fix '" + root.string() + "'").status, 0);
    const CommandOutput fixed = RunFormatCheck("'" + root.string() + "'");
    EXPECT_EQ(fixed.status, 0) << fixed.output;
}

TEST(FormatCheck, TheProjectIsFormatted) {
    const CommandOutput r = RunFormatCheck("");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(FormatCheck, ABadFlagIsAUsageError) { EXPECT_EQ(RunFormatCheck("--frobnicate").status, 2); }
