#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineParse, ReadsEveryFlag) {
    std::vector<std::string> errors;
    LaunchOptions o = CommandLine::Parse({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/d", "--scene", "2",
                                          "--input-script", "s.txt", "--log", "l.txt", "--screenshot", "a.png",
                                          "--at", "5", "--offline", "--seed", "7"},
                                         errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.scene, 2);
    EXPECT_EQ(o.inputScript, "s.txt");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(*o.screenshotAt, 5.0);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(*o.seed, 7u);
}

TEST(CommandLineParse, ReportsEachProblem) {
    std::vector<std::string> errors;
    CommandLine::Parse({"--frobnicate", "--scene", "-1", "--screenshot", "x.png", "--seconds"}, errors);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "unknown option: --frobnicate");
    EXPECT_EQ(errors[1], "bad value for --scene: -1");
    EXPECT_EQ(errors[2], "--seconds needs a value");
    EXPECT_EQ(errors[3], "--screenshot needs --at T");
}
