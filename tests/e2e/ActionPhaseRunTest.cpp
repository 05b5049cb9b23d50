#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/GameData.h"
#include "game/state/InitialRecord.h"

namespace fs = std::filesystem;

namespace {

// The player holds the throttle up the main straight, through its line
// of coins and over the ramp, then lets go; nothing else is pressed, so
// the series runs out on its own and is banked.
constexpr const char* kStraightScript =
    "# up the main straight through the coins\n"
    "0.50 <Keyboard>/n 1\n"
    "5.50 <Keyboard>/n 0\n";

// Long enough for the series to end: its clock is held at its 90 s cap
// while coins keep coming.
constexpr int kStraightSeconds = 120;

// From the spawn the car swings west, then north onto the destruction pad
// at (-95, -95) and brakes into the line of boxes ahead of it: two whites
// driven through, the floating blue one broken by a forward flip off a
// jump, the green one by a smash from the flip.
constexpr const char* kToTheBoxes =
    "0.30 <Keyboard>/n 1\n"
    "0.50 <Keyboard>/a 1\n"
    "2.85 <Keyboard>/a 0\n"
    "7.35 <Keyboard>/n 0\n"
    "7.35 <Keyboard>/d 1\n"
    "9.50 <Keyboard>/d 0\n"
    "9.50 <Keyboard>/n 1\n"
    "# on the pad: brake to take the boxes slowly\n"
    "10.00 <Keyboard>/n 0\n"
    "10.00 <Keyboard>/v 1\n"
    "10.50 <Keyboard>/v 0\n";
constexpr const char* kSkills =
    "10.95 <Keyboard>/h 1\n"
    "11.05 <Keyboard>/h 0\n"
    "11.15 <Keyboard>/w 1\n"
    "11.20 <Keyboard>/h 1\n"
    "11.30 <Keyboard>/h 0\n"
    "11.60 <Keyboard>/w 0\n"
    "11.70 <Keyboard>/g 1\n"
    "11.80 <Keyboard>/g 0\n";
// Past the whites the car keeps going north, beside the pool ramp and into
// the water.
constexpr const char* kOnIntoThePool = "10.60 <Keyboard>/n 1\n";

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
    }
    void TearDown() override { fs::remove_all(root); }

    // A save file in `dataDir` of a new player who has `coins` to spend.
    void SaveWithCoins(const std::string& dataDir, int coins) {
        GameData record = InitialRecord::NewPlayer();
        record.progressData.softCurrencyAvailable = coins;
        fs::create_directories(root / dataDir);
        std::ofstream(root / dataDir / "savefile.json") << record.ToJson().dump();
    }

    RunResult Run(const std::string& dataDir, int seed, const std::string& script, int seconds) {
        const fs::path data = root / dataDir;
        fs::create_directories(data);
        const fs::path log = root / (dataDir + ".log");
        const fs::path input = root / (dataDir + ".input");
        fs::remove(log);
        std::ofstream(input) << script;
        const std::string cmd = std::string(BF_TEST_BINARY_DIR) + "/app/boostfield --headless --scene 2 --seconds " +
                                std::to_string(seconds) + " --seed " + std::to_string(seed) + " --data-dir " +
                                data.string() + " --input-script " + input.string() + " --log " + log.string() +
                                " >/dev/null 2>&1";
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
int DestructionLevel(const nlohmann::json& save) { return save.at("progressData").at("minigameLevelsCompleted").at(0); }

// The lines of `log` that contain `text`, in order.
std::vector<std::string> LinesWith(const std::string& log, const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) lines.push_back(line.substr(line.find(text)));
    return lines;
}

// The first level's fee and reward, as the arena's tables give them.
constexpr int kFee = 200;
constexpr int kRewardCoins = 500;

}  // namespace

TEST_F(ActionPhaseRunTest, DrivingThroughACoinFieldBanksTheSeriesIntoTheSaveFile) {
    const RunResult first = Run("player", 11, kStraightScript, kStraightSeconds);
    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_TRUE(first.save.is_object()) << "no readable save file after the run\n" << first.log;
    const ProgressData start = InitialRecord::NewPlayer().progressData;
    const int banked = Coins(first.save, "softCurrencyAvailable") - start.softCurrencyAvailable;
    // Every coin of the straight lies on the car's path.
    EXPECT_GE(banked, 25 * 5);
    EXPECT_EQ(banked % 5, 0);
    EXPECT_EQ(Coins(first.save, "softCurrencyAccumulated"), start.softCurrencyAccumulated + banked);

    // The next run starts from the save file, so the same drive banks on top.
    const RunResult second = Run("player", 11, kStraightScript, kStraightSeconds);
    ASSERT_EQ(second.status, 0) << second.log;
    ASSERT_TRUE(second.save.is_object());
    EXPECT_EQ(Coins(second.save, "softCurrencyAvailable"), start.softCurrencyAvailable + 2 * banked);
    EXPECT_EQ(Coins(second.save, "softCurrencyAccumulated"), start.softCurrencyAccumulated + 2 * banked);
}

TEST_F(ActionPhaseRunTest, TheSameScriptAndSeedEndOnTheSameCarPose) {
    const RunResult a = Run("a", 5, kStraightScript, kStraightSeconds);
    const RunResult b = Run("b", 5, kStraightScript, kStraightSeconds);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    const std::string poseA = CarStateLine(a.log);
    ASSERT_FALSE(poseA.empty()) << a.log;
    EXPECT_EQ(poseA, CarStateLine(b.log));
    // The car really went somewhere: it ends far up the arena, not at the spawn.
    EXPECT_EQ(poseA.find("position (0.000, 0.083, -135.000)"), std::string::npos) << poseA;
    EXPECT_EQ(Coins(a.save, "softCurrencyAvailable"), Coins(b.save, "softCurrencyAvailable"));
}

TEST_F(ActionPhaseRunTest, TheDestructionMinigameIsWonWithADriveAFlipAndASmash) {
    SaveWithCoins("rich", 5000);
    const ProgressData start = InitialRecord::NewPlayer().progressData;
    const RunResult run = Run("rich", 3, std::string(kToTheBoxes) + kSkills, 14);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesWith(run.log, "Box broken: "),
              (std::vector<std::string>{"Box broken: WhiteBox, 1 of 4", "Box broken: WhiteBox, 2 of 4",
                                        "Box broken: BlueBox, 3 of 4", "Box broken: GreenBox, 4 of 4"}))
        << run.log;
    EXPECT_EQ(LinesWith(run.log, "Minigame completed.").size(), 1u);
    ASSERT_TRUE(run.save.is_object()) << run.log;
    EXPECT_EQ(Coins(run.save, "softCurrencyAvailable"), 5000 - kFee + kRewardCoins);
    EXPECT_EQ(Coins(run.save, "hardCurrencyAvailable"), start.hardCurrencyAvailable + 1);
    EXPECT_EQ(Coins(run.save, "powerUpsAvailable"), start.powerUpsAvailable + 2);
    EXPECT_EQ(DestructionLevel(run.save), 1);
}

TEST_F(ActionPhaseRunTest, FallingIntoThePoolMidMinigameEndsItUnpaidAndRespawnsOnTheBank) {
    SaveWithCoins("rich", 5000);
    const RunResult run = Run("rich", 3, std::string(kToTheBoxes) + kOnIntoThePool, 22);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesWith(run.log, "Box broken: ").size(), 2u) << run.log;
    const auto ended = run.log.find("Minigame ended without reward.");
    const auto fell = run.log.find("The car fell into the water; back at Respawn South");
    ASSERT_NE(ended, std::string::npos) << run.log;
    ASSERT_NE(fell, std::string::npos) << run.log;
    EXPECT_LT(ended, fell);
    EXPECT_EQ(run.log.find("Minigame completed."), std::string::npos);
    ASSERT_TRUE(run.save.is_object());
    EXPECT_EQ(Coins(run.save, "softCurrencyAvailable"), 5000 - kFee);
    EXPECT_EQ(DestructionLevel(run.save), 0);
    // Back on the south bank (its point is 8 m from the water at z = 50),
    // on the floor rather than in the pool.
    float x = 0, y = 0, z = 0;
    const std::string pose = CarStateLine(run.log);
    ASSERT_EQ(std::sscanf(pose.c_str(), "Car state at exit: hash %*s position (%f, %f, %f)", &x, &y, &z), 3) << pose;
    EXPECT_NEAR(x, -90.0f, 3.0f) << pose;
    EXPECT_NEAR(z, 42.0f, 3.0f) << pose;
    EXPECT_GT(y, -0.2f) << pose;
}
