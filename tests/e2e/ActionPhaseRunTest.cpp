#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "game/state/InitialRecord.h"

namespace fs = std::filesystem;

namespace {

// The player holds the throttle up the main straight, through its line
// of coins and over the ramp, then lets go; nothing else is pressed, so
// the series runs out on its own and is banked.
constexpr const char* kScript =
    "# up the main straight through the coins\n"
    "0.50 <Keyboard>/n 1\n"
    "5.50 <Keyboard>/n 0\n";

// Long enough for the series to end: its clock is held at its 90 s cap
// while coins keep coming.
constexpr int kSeconds = 120;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RunResult {
    int status = -1;
    std::string log;
    nlohmann::json save;
};

class ActionPhaseRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bf-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        std::ofstream(root / "drive.txt") << kScript;
    }
    void TearDown() override { fs::remove_all(root); }

    RunResult Run(const std::string& dataDir, int seed) {
        const fs::path data = root / dataDir;
        fs::create_directories(data);
        const fs::path log = root / (dataDir + ".log");
        fs::remove(log);
        const std::string cmd = std::string(BF_TEST_BINARY_DIR) + "/app/boostfield --headless --scene 2 --seconds " +
                                std::to_string(kSeconds) + " --seed " + std::to_string(seed) + " --data-dir " +
                                data.string() + " --input-script " + (root / "drive.txt").string() + " --log " +
                                log.string() + " >/dev/null 2>&1";
        RunResult r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.log = Slurp(log);
        const std::string save = Slurp(data / "savefile.json");
        if (!save.empty()) r.save = nlohmann::json::parse(save, nullptr, /*allow_exceptions=*/false);
        return r;
    }

    static std::string CarStateLine(const std::string& log) {
        const auto at = log.find("Car state at exit: ");
        if (at == std::string::npos) return {};
        return log.substr(at, log.find('\n', at) - at);
    }

    fs::path root;
};

int Coins(const nlohmann::json& save, const char* key) { return save.at("progressData").at(key).get<int>(); }

}  // namespace

TEST_F(ActionPhaseRunTest, DrivingThroughACoinFieldBanksTheSeriesIntoTheSaveFile) {
    const RunResult first = Run("player", 11);
    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_TRUE(first.save.is_object()) << "no readable save file after the run\n" << first.log;
    const ProgressData start = InitialRecord::NewPlayer().progressData;
    const int banked = Coins(first.save, "softCurrencyAvailable") - start.softCurrencyAvailable;
    // Every coin of the straight lies on the car's path.
    EXPECT_GE(banked, 25 * 5);
    EXPECT_EQ(banked % 5, 0);
    EXPECT_EQ(Coins(first.save, "softCurrencyAccumulated"), start.softCurrencyAccumulated + banked);

    // The next run starts from the save file, so the same drive banks on top.
    const RunResult second = Run("player", 11);
    ASSERT_EQ(second.status, 0) << second.log;
    ASSERT_TRUE(second.save.is_object());
    EXPECT_EQ(Coins(second.save, "softCurrencyAvailable"), start.softCurrencyAvailable + 2 * banked);
    EXPECT_EQ(Coins(second.save, "softCurrencyAccumulated"), start.softCurrencyAccumulated + 2 * banked);
}

TEST_F(ActionPhaseRunTest, TheSameScriptAndSeedEndOnTheSameCarPose) {
    const RunResult a = Run("a", 5);
    const RunResult b = Run("b", 5);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    const std::string poseA = CarStateLine(a.log);
    ASSERT_FALSE(poseA.empty()) << a.log;
    EXPECT_EQ(poseA, CarStateLine(b.log));
    // The car really went somewhere: it ends far up the arena, not at the spawn.
    EXPECT_EQ(poseA.find("position (0.000, 0.083, -135.000)"), std::string::npos) << poseA;
    EXPECT_EQ(Coins(a.save, "softCurrencyAvailable"), Coins(b.save, "softCurrencyAvailable"));
}
