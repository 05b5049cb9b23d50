#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/e2e/TourCarHash.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

// The Debian package that scripts/package makes, checked as a player's
// machine would receive it. `scripts/package --test` names it in
// BF_PACKAGE_FILE; without it (a plain scripts/test) these tests skip.

namespace {

std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\n") - first + 1);
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The package names of a Depends field: alternatives and versions dropped.
std::set<std::string> PackageNames(const std::string& depends) {
    std::set<std::string> names;
    std::string item;
    std::istringstream in(depends);
    while (std::getline(in, item, ',')) {
        std::istringstream alternatives(item);
        for (std::string one; std::getline(alternatives, one, '|');)
            names.insert(Trimmed(one.substr(0, one.find('('))));
    }
    return names;
}

// The package that installed `path`. dpkg knows a library by the path its
// package ships, which on a merged /usr may be the /lib or the /usr/lib one.
std::string OwningPackage(const std::string& path) {
    const std::string other = path.rfind("/usr/", 0) == 0 ? path.substr(4) : "/usr" + path;
    for (const std::string& candidate : {path, other}) {
        const CommandOutput owner = RunCommand("dpkg-query -S '" + candidate + "' 2>/dev/null");
        if (owner.status == 0) return owner.output.substr(0, owner.output.find_first_of(":,"));
    }
    return {};
}

// Where the dynamic loader finds each library the program needs directly,
// by soname.
std::map<std::string, std::string> NeededLibraries(const fs::path& program) {
    std::map<std::string, std::string> found;
    std::istringstream ldd(RunCommand("ldd '" + program.string() + "'").output);
    for (std::string line; std::getline(ldd, line);) {
        const auto arrow = line.find(" => ");
        if (arrow == std::string::npos) continue;
        found[Trimmed(line.substr(0, arrow))] = line.substr(arrow + 4, line.find(" (") - arrow - 4);
    }
    std::map<std::string, std::string> needed;
    std::istringstream dynamic(RunCommand("readelf -d '" + program.string() + "'").output);
    for (std::string line; std::getline(dynamic, line);) {
        const auto open = line.find("Shared library: [");
        if (open == std::string::npos) continue;
        const std::string soname = line.substr(open + 17, line.find(']', open) - open - 17);
        needed[soname] = found[soname];
    }
    return needed;
}

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* file = std::getenv("BF_PACKAGE_FILE");
        if (!file || !*file) GTEST_SKIP() << "no package to check: scripts/package --test makes one and names it";
        deb = file;
        ASSERT_TRUE(fs::is_regular_file(deb)) << deb;
        ASSERT_EQ(RunCommand("dpkg-deb -x '" + deb.string() + "' '" + installed.string() + "'").status, 0);
    }

    std::string Field(const std::string& name) const {
        return Trimmed(RunCommand("dpkg-deb -f '" + deb.string() + "' " + name).output);
    }

    fs::path deb;
    TestFolder folder{"bf-package"};
    const fs::path installed = folder.path() / "root";
    const fs::path program = installed / "usr/games/boostfield";
};

}  // namespace

TEST_F(PackageTest, HoldsTheGameWithItsDesktopFilesAndTheDocumentsDebianAsksFor) {
    const std::string version = Field("Version");
    const std::string architecture = Trimmed(RunCommand("dpkg --print-architecture").output);
    EXPECT_EQ(Field("Package"), "boostfield");
    EXPECT_EQ(Field("Architecture"), architecture);
    EXPECT_EQ(Field("Section"), "games");
    EXPECT_FALSE(Field("Maintainer").empty());
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(deb.filename().string(), "boostfield_" + version + "_" + architecture + ".deb");

    EXPECT_EQ(fs::status(program).permissions() & fs::perms::others_exec, fs::perms::others_exec) << program;
    for (const char* file :
         {"usr/share/boostfield/assets/input/CarInputMap.inputactions",
          "usr/share/boostfield/assets/scripts/first-minute.input",
          "usr/share/applications/org.boostfield.Boostfield.desktop",
          "usr/share/icons/hicolor/scalable/apps/org.boostfield.Boostfield.svg",
          "usr/share/metainfo/org.boostfield.Boostfield.metainfo.xml", "usr/share/doc/boostfield/copyright",
          "usr/share/doc/boostfield/changelog.gz", "usr/share/man/man6/boostfield.6.gz"})
        EXPECT_TRUE(fs::is_regular_file(installed / file)) << file;
    // The changelog's latest entry is this version.
    const std::string changelog = installed / "usr/share/doc/boostfield/changelog.gz";
    EXPECT_EQ(RunCommand("zcat '" + changelog + "' | head -n 1").output.find("boostfield (" + version + ")"), 0u);
    // The font is Debian's own, not a copy.
    EXPECT_FALSE(fs::exists(installed / "usr/share/boostfield/assets/fonts"));
    EXPECT_TRUE(PackageNames(Field("Depends")).contains("fonts-dejavu-core")) << Field("Depends");
}

TEST_F(PackageTest, DependsOnThePackageOfEveryLibraryTheProgramLoads) {
    const std::set<std::string> depends = PackageNames(Field("Depends"));
    const auto needed = NeededLibraries(program);
    ASSERT_TRUE(needed.contains("libSDL2-2.0.so.0")) << "the program's libraries were not read";
    for (const auto& [soname, path] : needed) {
        ASSERT_FALSE(path.empty()) << soname << " is not found on this machine";
        const std::string package = OwningPackage(path);
        ASSERT_FALSE(package.empty()) << soname << " (" << path << ") belongs to no package";
        EXPECT_TRUE(depends.contains(package))
            << soname << " comes from " << package << ", missing in Depends: " << Field("Depends");
    }
    // Epoxy and SDL open the GL library at run time, where the loader's list
    // cannot see it.
    EXPECT_TRUE(depends.contains("libgl1")) << Field("Depends");
}

// What `apt install` of the file would do, simulated: every dependency
// resolves to a package this machine has or can get.
TEST_F(PackageTest, AptCanInstallItWithEveryDependency) {
    const CommandOutput apt = RunCommand("apt-get install --simulate '" + deb.string() + "' 2>&1");
    EXPECT_EQ(apt.status, 0) << apt.output;
    EXPECT_NE(apt.output.find("Inst boostfield ("), std::string::npos) << apt.output;
}

TEST_F(PackageTest, LintianFindsNoErrorAndNoWarning) {
    const CommandOutput lintian = RunCommand("lintian --fail-on error,warning '" + deb.string() + "' 2>&1");
    EXPECT_EQ(lintian.status, 0) << lintian.output;
}

// The installed game, run from a folder of its own as a new player, plays
// the shipped tour to the end the test build reaches.
TEST_F(PackageTest, TheInstalledGamePlaysTheTourToTheStoredCarHash) {
    const fs::path data = folder.path() / "data";
    const fs::path log = folder.path() / "tour.log";
    const fs::path assets = installed / "usr/share/boostfield/assets";
    fs::create_directories(data);
    const CommandOutput run =
        RunCommand("cd '" + folder.path().string() + "' && timeout 120 '" + program.string() +
                   "' --headless --scene 2 --seconds 36 --seed 1 --data-dir '" + data.string() + "' --input-script '" +
                   (assets / "scripts/first-minute.input").string() + "' --log '" + log.string() + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = Slurp(log);
    EXPECT_NE(text.find("Assets from " + assets.string() + "\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
    EXPECT_NE(text.find("Minigame completed."), std::string::npos) << text;
    const auto at = text.find("Car state at exit: ");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string pose = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(pose.find(std::string("hash ") + kTourCarHash + " "), std::string::npos)
        << "the packaged build ends elsewhere than the test build: " << pose;
}
