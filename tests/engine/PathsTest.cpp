/*
 * Pins down how the data, config and asset folders are chosen. The default rules take the
 * environment values as arguments, so tables can cover unset and relative ones without changing
 * the process's real environment. The configured folder and the assets override stay set between
 * calls, so the tests that use them finish by setting them back to empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"

using eng::Paths;

TEST(PathsTest, DefaultDataDirFollowsXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // An absolute first value wins, with a trailing slash dropped. A relative, empty or null one
    // falls back to the home folder, and with neither the current folder is used.
    const Case cases[] = {
        {"/data", "/home/ana", "/data/game"},
        {"/data/", "/home/ana", "/data/game"},
        {"relative/data", "/home/ana", "/home/ana/.local/share/game"},  // not absolute: ignored
        {"", "/home/ana", "/home/ana/.local/share/game"},
        {nullptr, "/home/ana/", "/home/ana/.local/share/game"},
        {nullptr, nullptr, "./game"},
    };
    for (const Case& c : cases) {
        // Names the failing row. Null has to be replaced first, because a std::string cannot be
        // built from a null pointer.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(Paths::DefaultDataDir(c.xdg, c.home, "game"), c.expected);
    }
}

TEST(PathsTest, DefaultConfigDirFollowsXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/cfg", "/home/ana", "/cfg/game"},
        {"cfg", "/home/ana", "/home/ana/.config/game"},  // not absolute: ignored
        {nullptr, "/home/ana", "/home/ana/.config/game"},
        {nullptr, nullptr, "./game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)"));
        EXPECT_EQ(eng::Paths::DefaultConfigDir(c.xdg, c.home, "game"), c.expected);
    }
}

TEST(PathsTest, ConfiguredFolderWinsOverTheDefault) {
    Paths::Configure("game", "/tmp/some/folder/");
    EXPECT_EQ(Paths::persistentDataPath(), "/tmp/some/folder");
    Paths::Configure("game", "");
    // The rest of the default depends on the machine running the test, so only the program's part
    // is checked.
    EXPECT_NE(Paths::persistentDataPath().find("/game"), std::string::npos);
}

TEST(PathsTest, AssetsAreLookedForInTheInstalledThenTheBuildLayout) {
    // Both candidates start from the parent of the executable's folder: /usr/local/bin gives
    // /usr/local, and the shared folder is tried before the plain one.
    EXPECT_EQ(Paths::AssetCandidates("/usr/local/bin", "game"),
              (std::vector<std::string>{"/usr/local/share/game/assets", "/usr/local/assets"}));
    EXPECT_EQ(Paths::AssetCandidates("/home/ana/src/build/app", "game"),
              (std::vector<std::string>{"/home/ana/src/build/share/game/assets", "/home/ana/src/build/assets"}));
    // This test program runs from the build tree, which carries a copy.
    EXPECT_TRUE(std::filesystem::is_directory(Paths::assetsPath())) << Paths::assetsPath();
    Paths::SetAssetsDir("/opt/elsewhere/");
    EXPECT_EQ(Paths::assetsPath(), "/opt/elsewhere");
    Paths::SetAssetsDir("");
}
