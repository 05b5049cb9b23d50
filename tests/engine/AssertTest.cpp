#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace {

// Restores the build's own mode after each case.
class AssertTest : public ::testing::Test {
protected:
    void TearDown() override { eng::Assert::SetFatal(built_); }
    const bool built_ = eng::Assert::Fatal();
};

int Wired(const int* link) {
    if (!BF_ASSERT(link, "the scene's link")) return -1;
    return *link;
}

}  // namespace

// The sanitized test build has its checks on: a missing link stops it
// with the file, the line and what was missing.
TEST_F(AssertTest, AMissingLinkStopsATestBuildNamingWhereAndWhat) {
    ASSERT_TRUE(eng::Assert::Fatal()) << "scripts/test builds with the checks on";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Wired(nullptr), "Assertion failed: the scene's link \\(.*AssertTest\\.cpp:[0-9]+\\)");
}

// A Release build logs the fault as an error and goes on by the quiet path;
// a link that is there costs nothing and says nothing.
TEST_F(AssertTest, InReleaseAMissingLinkIsLoggedAndTheCallerGoesOn) {
    eng::Assert::SetFatal(false);
    eng::LogCapture log;
    const int link = 7;
    EXPECT_EQ(Wired(&link), 7);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(Wired(nullptr), -1);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log.entries()[0].message.find("Assertion failed: the scene's link (" __FILE__ ":"), std::string::npos);
}
