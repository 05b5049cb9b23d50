/*
 * Installs the built game into a temporary prefix and checks that the result stands on its own,
 * apart from the source tree. `SetUp` makes a new installation for each test. One test looks at
 * the installed files and runs validators over the desktop metadata; the other plays short runs
 * through `Play` and compares the car's final state taken from their logs.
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

// The redirection is appended at the end, so in a chain joined with && it silences only the last
// command. A validator that isn't installed makes the shell return 127, which fails the check just
// as an invalid file does.
int Shell(const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives the text from the marker up to its newline. A log without the marker gives an empty
// string, so a caller has to rule that out before two equal results mean anything.
std::string CarStateAtExit(const std::string& log) {
    const auto at = log.find("Car state at exit: ");
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bf-install-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
        prefix = root / "prefix";
        ASSERT_EQ(Shell("cmake --install " + std::string(BF_TEST_BINARY_DIR) + " --prefix " + prefix.string()), 0);
    }
    void TearDown() override { fs::remove_all(root); }

    // A headless run of the installed game from a folder of its own; the log.
    std::string Play(const std::string& name, const std::string& extra) {
        const fs::path log = root / (name + ".log");
        // Runs from an empty folder, so an asset path relative to the working directory would find
        // nothing. The fixed seed and length keep runs comparable, and `name` gives each its own
        // data folder and log.
        const std::string command = "cd " + (root / "elsewhere").string() + " && " +
                                    (prefix / "bin/boostfield").string() +
                                    " --headless --scene 2 --seconds 6 --seed 1 --data-dir " + (root / name).string() +
                                    " --log " + log.string() + " " + extra;
        EXPECT_EQ(Shell(command), 0) << command;
        return Slurp(log);
    }

    fs::path root, prefix;
};

}  // namespace

TEST_F(InstallTest, PutsTheGameWhereADesktopFindsIt) {
    for (const char* file :
         {"bin/boostfield", "share/boostfield/assets/input/CarInputMap.inputactions",
          "share/boostfield/assets/scripts/first-minute.input", "share/boostfield/assets/fonts/DejaVuSans-Bold.ttf",
          "share/applications/org.boostfield.Boostfield.desktop",
          "share/icons/hicolor/scalable/apps/org.boostfield.Boostfield.svg",
          "share/metainfo/org.boostfield.Boostfield.metainfo.xml"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const fs::path share = prefix / "share";
    EXPECT_EQ(Shell("desktop-file-validate " + (share / "applications/org.boostfield.Boostfield.desktop").string()), 0);
    EXPECT_EQ(
        Shell("appstreamcli validate --no-net " + (share / "metainfo/org.boostfield.Boostfield.metainfo.xml").string()),
        0);
}

TEST_F(InstallTest, TheInstalledGamePlaysWithItsOwnAssets) {
    // No path into the source tree is built into the program.
    const std::string source = std::string(BF_SOURCE_DIR) + "/assets";
    EXPECT_EQ(Slurp(prefix / "bin/boostfield").find(source), std::string::npos);

    const std::string script = (prefix / "share/boostfield/assets/scripts/first-minute.input").string();
    const std::string driven = Play("driven", "--input-script " + script);
    EXPECT_NE(driven.find("Assets from " + (prefix / "share/boostfield/assets").string()), std::string::npos) << driven;
    EXPECT_EQ(driven.find(source), std::string::npos) << "nothing read from the source tree";
    EXPECT_EQ(driven.find("[error]"), std::string::npos) << driven;
    // Same seed and length but no input, as the baseline: if the script's keys were not bound, the
    // driven car would end up where this one does.
    const std::string parked = Play("parked", "");
    ASSERT_FALSE(CarStateAtExit(driven).empty());
    EXPECT_NE(CarStateAtExit(driven), CarStateAtExit(parked)) << "the installed bindings drove the car";

    // --assets points the game elsewhere: a copy moved away plays the same.
    const fs::path moved = root / "moved-assets";
    fs::copy(prefix / "share/boostfield/assets", moved, fs::copy_options::recursive);
    const std::string elsewhere = Play("moved", "--assets " + moved.string() + " --input-script " + script);
    EXPECT_NE(elsewhere.find("Assets from " + moved.string() + "\n"), std::string::npos) << elsewhere;
    // Compares the printed text exactly, which relies on runs with the same seed and script
    // repeating the same motion.
    EXPECT_EQ(CarStateAtExit(elsewhere), CarStateAtExit(driven));
}
