#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/state/GhostFile.h"
#include "game/state/InitialRecord.h"
#include "tests/e2e/TourCarHash.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// The player holds the throttle up the main straight, through its line
// of coins and over the ramp, then lets go; nothing else is pressed, so
// the series runs out on its own and is banked.
constexpr const char* kStraightScript =
    "# up the main straight through the coins\n"
    "0.50 <Keyboard>/w 1\n"
    "5.50 <Keyboard>/w 0\n";

// Long enough for the series to end: its clock is held at its 90 s cap
// while coins keep coming.
constexpr int kStraightSeconds = 120;

// A new player's first minute: up the straight through its coins, then a
// coast over the ramp; on landing the multiplier offer banks the series at twice, the
// car brakes onto the destruction pad where the jump comes down, and meets
// the line of boxes ahead of it.
constexpr const char* kOntoThePad =
    "0.30 <Keyboard>/w 1\n"
    "3.66 <Keyboard>/w 0\n"
    "8.04 click MultiplierButton\n"
    "8.04 <Keyboard>/s 1\n"
    "9.14 <Keyboard>/s 0\n";
// The two whites are driven through; a jump with a forward flip breaks the
// floating blue one and a smash out of the flip the green one.
constexpr const char* kFlipAndSmash =
    "9.26 <Keyboard>/h 1\n"
    "9.36 <Keyboard>/h 0\n"
    "9.46 <Keyboard>/upArrow 1\n"
    "9.51 <Keyboard>/h 1\n"
    "9.61 <Keyboard>/h 0\n"
    "9.86 <Keyboard>/upArrow 0\n"
    "10.01 <Keyboard>/g 1\n"
    "10.11 <Keyboard>/g 0\n";
// Past the whites the car turns west, away from the rest, and coasts on
// full lock round into the pool.
constexpr const char* kIntoThePool =
    "9.44 <Keyboard>/w 1\n"
    "9.44 <Keyboard>/a 1\n"
    "10.00 <Keyboard>/w 0\n"
    "13.50 <Keyboard>/a 0\n";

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
    RunResult Run(const std::string& dataDir, int seed, const std::string& script, int seconds) {
        const fs::path input = root / (dataDir + ".input");
        std::ofstream(input) << script;
        return RunFile(dataDir, seed, input, seconds);
    }

    // `startSave`, when given, is the player's save file at the start.
    // `frameTime`, when given, is the --frame-time of the run.
    RunResult RunFile(const std::string& dataDir, int seed, const fs::path& input, int seconds,
                      const fs::path& startSave = {}, const std::string& frameTime = {}) {
        const fs::path data = root / dataDir;
        fs::create_directories(data);
        if (!startSave.empty()) fs::copy_file(startSave, data / "savefile.json", fs::copy_options::overwrite_existing);
        const fs::path log = root / (dataDir + ".log");
        fs::remove(log);
        // A run that never ends (a script that leaves the game paused) is
        // stopped and fails instead of holding up the suite.
        const std::string cmd = environment + "timeout 120 " + std::string(BF_TEST_BINARY_DIR) +
                                "/app/boostfield --headless --scene 2 --seconds " + std::to_string(seconds) +
                                " --seed " + std::to_string(seed) + " --data-dir " + data.string() +
                                " --input-script " + input.string() + " --log " + log.string() +
                                (frameTime.empty() ? "" : " --frame-time " + frameTime) + options + " >/dev/null 2>&1";
        RunResult r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.log = Slurp(log);
        const std::string save = Slurp(data / "savefile.json");
        if (!save.empty()) r.save = nlohmann::json::parse(save, nullptr, /*allow_exceptions=*/false);
        return r;
    }

    // The one replay the run in `dataDir` kept, read (not an object when it
    // kept none, or more).
    struct Kept {
        fs::path file;
        nlohmann::json replay;
    };
    Kept KeptReplay(const std::string& dataDir) const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(root / dataDir / "replays")) kept.push_back(entry.path());
        if (kept.size() != 1) return {};
        return {kept[0], nlohmann::json::parse(Slurp(kept[0]), nullptr, false)};
    }

    static std::string CarStateLine(const std::string& log) {
        const auto at = log.find("Car state at exit: ");
        if (at == std::string::npos) return {};
        return log.substr(at, log.find('\n', at) - at);
    }

    TestFolder folder{"bf-e2e"};
    const fs::path& root = folder.path();
    // Variables set for the game's process, as "NAME=value ".
    std::string environment;
    // More options for the game, as " --name value".
    std::string options;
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

std::string HashOf(const std::string& carStateLine) {
    const auto at = carStateLine.find("hash ");
    if (at == std::string::npos) return {};
    return carStateLine.substr(at + 5, carStateLine.find(' ', at + 5) - (at + 5));
}

// The first level's fee and reward, as the arena's tables give them.
constexpr int kFee = 200;
constexpr int kRewardCoins = 500;

float Parse(const std::string& pose, const char* field, int index) {
    float v[3] = {};
    const auto at = pose.find(field);
    if (at == std::string::npos) return NAN;
    std::sscanf(pose.c_str() + at + std::strlen(field), " (%f, %f, %f)", &v[0], &v[1], &v[2]);
    return v[index];
}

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

TEST_F(ActionPhaseRunTest, ANewPlayerPaysForTheDestructionMinigameAndWinsItWithAFlipAndASmash) {
    const RunResult run = Run("new", 3, std::string(kOntoThePad) + kFlipAndSmash, 16);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesWith(run.log, "Box broken: "),
              (std::vector<std::string>{"Box broken: WhiteBox, 1 of 4", "Box broken: WhiteBox, 2 of 4",
                                        "Box broken: BlueBox, 3 of 4", "Box broken: GreenBox, 4 of 4"}))
        << run.log;
    EXPECT_EQ(LinesWith(run.log, "Minigame completed.").size(), 1u);
    EXPECT_EQ(LinesWith(run.log, "Music sting: "), std::vector<std::string>{"Music sting: won"});
    EXPECT_LT(run.log.find("Minigame completed."), run.log.find("Music sting: won"));
    ASSERT_TRUE(run.save.is_object()) << run.log;
    const int gained = Coins(run.save, "softCurrencyAccumulated");
    // The doubled series paid the fee; the reward came on top.
    EXPECT_GE(gained - kRewardCoins, kFee);
    EXPECT_EQ(Coins(run.save, "softCurrencyAvailable"), gained - kFee);
    EXPECT_GE(Coins(run.save, "hardCurrencyAvailable"), 1);
    EXPECT_EQ(Coins(run.save, "powerUpsAvailable"), 2);
    EXPECT_EQ(DestructionLevel(run.save), 1);
}

TEST_F(ActionPhaseRunTest, FallingIntoThePoolMidMinigameEndsItUnpaidAndRespawnsOnTheBank) {
    const RunResult run = Run("new", 3, std::string(kOntoThePad) + kIntoThePool, 24);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesWith(run.log, "Box broken: ").size(), 2u) << run.log;
    const auto ended = run.log.find("Minigame ended without reward.");
    const auto fell = run.log.find("The car fell into the water; back at Respawn East");
    ASSERT_NE(ended, std::string::npos) << run.log;
    ASSERT_NE(fell, std::string::npos) << run.log;
    EXPECT_LT(ended, fell);
    EXPECT_EQ(run.log.find("Minigame completed."), std::string::npos);
    EXPECT_EQ(LinesWith(run.log, "Music sting: "), std::vector<std::string>{"Music sting: lost"});
    ASSERT_TRUE(run.save.is_object());
    EXPECT_EQ(Coins(run.save, "softCurrencyAvailable"), Coins(run.save, "softCurrencyAccumulated") - kFee);
    EXPECT_EQ(DestructionLevel(run.save), 0);
    // Out of the water on the east bank (its point is 8 m from the pool at
    // x = -70), standing on its wheels after the forced smash.
    const std::string pose = CarStateLine(run.log);
    EXPECT_NEAR(Parse(pose, "position", 0), -62.0f, 5.0f) << pose;
    EXPECT_NEAR(Parse(pose, "position", 2), 70.0f, 2.0f) << pose;
    EXPECT_GT(Parse(pose, "position", 1), 0.0f) << pose;
    EXPECT_LT(std::fabs(std::remainder(Parse(pose, "euler", 0), 360.0f)), 3.0f) << "level, not nose down: " << pose;
}

// The README offers this script to watch the game play itself; it must
// still do what its comments say.
TEST_F(ActionPhaseRunTest, TheShippedFirstMinuteTourPlaysThroughItsMilestones) {
    const RunResult run = RunFile("tour", 1, fs::path(BF_SOURCE_DIR) / "assets/scripts/first-minute.input", 36);
    ASSERT_EQ(run.status, 0) << run.log;
    std::size_t at = 0;
    for (const char* milestone : {"Minigame completed.", "The car fell into the water; back at Respawn East",
                                  "Dome hit: Rocket Car(Clone) thrown back"}) {
        at = run.log.find(milestone, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << milestone << "\n" << run.log;
    }
    // The music on the way: the drums as the car gets going, the series
    // layer with the straight's first coin, the lead at full speed over
    // the ramp, the win's sting.
    at = 0;
    for (const char* cue : {"Music: arena", "Music arena: layer 1 in", "Music arena: layer 3 in",
                            "Music arena: layer 2 in", "Minigame completed.", "Music sting: won"}) {
        at = run.log.find(cue, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << cue << "\n" << run.log;
    }
    ASSERT_TRUE(run.save.is_object());
    EXPECT_EQ(DestructionLevel(run.save), 1);
    // It ends at a standstill a few car lengths from the dome at (-50, 20).
    const std::string pose = CarStateLine(run.log);
    const float dx = Parse(pose, "position", 0) + 50.0f;
    const float dz = Parse(pose, "position", 2) - 20.0f;
    EXPECT_LT(std::sqrt(dx * dx + dz * dz), 25.0f) << pose;
}

// Runs agreeing with each other is not enough: a change can move every run
// alike. The tour must end where it ended when the stored hash was taken.
TEST_F(ActionPhaseRunTest, TheShippedTourEndsOnTheStoredCarHash) {
    const RunResult run = RunFile("tour", 1, fs::path(BF_SOURCE_DIR) / "assets/scripts/first-minute.input", 36);
    ASSERT_EQ(run.status, 0) << run.log;
    const std::string pose = CarStateLine(run.log);
    ASSERT_FALSE(pose.empty()) << run.log;
    const std::string hash = HashOf(pose);
    EXPECT_EQ(hash, kTourCarHash) << "The tour's car ends elsewhere than it did (" << pose << ").\n"
                                  << "If the change to the car, the physics or the arena is intended, set "
                                  << "kTourCarHash in tests/e2e/TourCarHash.h to \"" << hash << "\".";
}

// The car files are read at each start: a copy of the assets whose car
// has a lower top speed gives a car that, on the same straight with the
// same throttle, ends up far behind the shipped one; the shipped files
// themselves drive the car as the built-in tuning does (the tour hash).
TEST_F(ActionPhaseRunTest, ACarFileChangesTheCarAtTheNextStart) {
    const fs::path assets = root / "assets";
    fs::copy(fs::path(BF_TEST_BINARY_DIR) / "assets", assets, fs::copy_options::recursive);
    const fs::path car = assets / "cars" / "rocket-car.json";
    nlohmann::ordered_json tuning = nlohmann::ordered_json::parse(Slurp(car));
    tuning["upgrades"]["minMaxSpeedForward"] = 30.0;  // 10 m/s
    std::ofstream(car) << tuning.dump(2);

    const RunResult shipped = Run("shipped", 4, kStraightScript, 6);
    options = " --assets " + assets.string();
    const RunResult slow = Run("slow", 4, kStraightScript, 6);

    for (const RunResult* r : {&shipped, &slow}) {
        ASSERT_EQ(r->status, 0) << r->log;
        EXPECT_EQ(r->log.find("rocket-car.json"), std::string::npos) << "the car file is read without a fault";
    }
    const float spawn = -135.0f;
    const float shippedRun = Parse(CarStateLine(shipped.log), "position", 2) - spawn;
    const float slowRun = Parse(CarStateLine(slow.log), "position", 2) - spawn;
    EXPECT_GT(shippedRun, 40.0f) << CarStateLine(shipped.log);
    EXPECT_GT(slowRun, 10.0f) << CarStateLine(slow.log);
    EXPECT_LT(slowRun, 0.5f * shippedRun) << CarStateLine(slow.log);
}

// A new player, with no rebindings file, drives on W; a player whose file
// keeps the classic layout (it rebinds nothing) drives on N, and W only
// pitches; a file of a player's own is read at start and kept.
TEST_F(ActionPhaseRunTest, ANewPlayerDrivesOnWAndAClassicFileKeepsN) {
    const fs::path config = root / "config";
    fs::create_directories(config / "boostfield");
    environment = "XDG_CONFIG_HOME=" + config.string() + " ";
    const fs::path file = config / "boostfield" / "input-overrides.json";
    constexpr const char* kHoldW = "0.30 <Keyboard>/w 1\n3.30 <Keyboard>/w 0\n";
    constexpr const char* kHoldN = "0.30 <Keyboard>/n 1\n3.30 <Keyboard>/n 0\n";

    const RunResult fresh = Run("fresh", 4, kHoldW, 5);
    EXPECT_FALSE(fs::exists(file)) << "the default is not written until the player changes a control";
    std::ofstream(file) << R"({"bindings":[]})";
    const RunResult classicW = Run("classic-w", 4, kHoldW, 5);
    const RunResult classicN = Run("classic-n", 4, kHoldN, 5);
    std::ofstream(file)
        << R"({"bindings":[{"action":"CarMain/Throttle","id":"3d7b77e4-0b65-4921-bc30-3381e5f5cc26","path":"<Keyboard>/k"}]})";
    const RunResult own = Run("own", 4, "0.30 <Keyboard>/k 1\n3.30 <Keyboard>/k 0\n", 5);

    for (const RunResult* r : {&fresh, &classicW, &classicN, &own}) ASSERT_EQ(r->status, 0) << r->log;
    EXPECT_EQ(own.log.find("its override is ignored"), std::string::npos) << own.log;
    const float spawn = -135.0f;
    EXPECT_GT(Parse(CarStateLine(fresh.log), "position", 2), spawn + 10.0f) << CarStateLine(fresh.log);
    EXPECT_NEAR(Parse(CarStateLine(classicW.log), "position", 2), spawn, 1.0f) << "W alone only pitches";
    EXPECT_GT(Parse(CarStateLine(classicN.log), "position", 2), spawn + 10.0f) << CarStateLine(classicN.log);
    EXPECT_GT(Parse(CarStateLine(own.log), "position", 2), spawn + 10.0f) << CarStateLine(own.log);
}

// Back (Escape) on the pause menu resumes, and the game goes on in the
// arena; GARAGE, right below RESUME, leaves for the garage through the
// scene fade.
TEST_F(ActionPhaseRunTest, BackOnThePauseMenuResumesAndItsGarageButtonLeaves) {
    const std::string pause = "0.50 <Keyboard>/p 1\n0.60 <Keyboard>/p 0\n";
    const RunResult back = Run("back", 1, pause + "1.00 <Keyboard>/escape 1\n1.10 <Keyboard>/escape 0\n", 4);
    ASSERT_EQ(back.status, 0) << "a run left paused never ends\n" << back.log;
    EXPECT_EQ(back.log.find("Cambio de escena"), std::string::npos) << back.log;
    const RunResult garage = Run("garage", 1, pause + "1.00 click PauseGarageButton\n", 4);
    ASSERT_EQ(garage.status, 0) << garage.log;
    EXPECT_NE(garage.log.find("Cambio de escena: 1"), std::string::npos) << garage.log;
}

// A jump pressed while paused is the menu's: the run plays on exactly as
// one in which it was never pressed.
TEST_F(ActionPhaseRunTest, APressWhilePausedNeverReachesTheCar) {
    const std::string pause = "0.50 <Keyboard>/p 1\n0.60 <Keyboard>/p 0\n";
    const std::string resume = "1.50 <Keyboard>/p 1\n1.60 <Keyboard>/p 0\n";
    const RunResult pressed = Run("pressed", 1, pause + "1.00 <Keyboard>/h 1\n1.10 <Keyboard>/h 0\n" + resume, 4);
    const RunResult quiet = Run("quiet", 1, pause + resume, 4);
    ASSERT_EQ(pressed.status, 0) << pressed.log;
    ASSERT_EQ(quiet.status, 0) << quiet.log;
    EXPECT_EQ(HashOf(CarStateLine(pressed.log)), HashOf(CarStateLine(quiet.log))) << CarStateLine(pressed.log);
}

// F2 on the first start's controls card puts on the desktop layout, which
// counts at once: the up arrow drives the car as W does.
TEST_F(ActionPhaseRunTest, TheDesktopLayoutFromTheControlsCardDrivesOnTheUpArrowAtOnce) {
    const fs::path config = root / "config";
    fs::create_directories(config);
    environment = "XDG_CONFIG_HOME=" + config.string() + " ";
    const std::string thenHold = "0.50 <Keyboard>/x 1\n0.60 <Keyboard>/x 0\n1.00 <Keyboard>/";
    const RunResult up = Run("up", 1, "0.30 <Keyboard>/f2 1\n0.40 <Keyboard>/f2 0\n" + thenHold + "upArrow 1\n", 4);
    ASSERT_EQ(up.status, 0) << up.log;
    const std::string pose = CarStateLine(up.log);
    EXPECT_GT(Parse(pose, "position", 2), -125.0f) << "the up arrow drove the car: " << pose;
    fs::remove(config / "boostfield" / "input-overrides.json");
    const RunResult w = Run("w", 1, "0.30 <Keyboard>/f2 1\n0.40 <Keyboard>/f2 0\n" + thenHold + "w 1\n", 4);
    ASSERT_EQ(w.status, 0) << w.log;
    EXPECT_EQ(HashOf(CarStateLine(w.log)), HashOf(pose)) << "W drives the same";
}

// A script that pauses the game can resume it: the car stands still while
// paused and then drives on exactly as in a run that never paused and
// pressed the throttle that much earlier.
TEST_F(ActionPhaseRunTest, AScriptThatPausesCanResumeAndPlaysOnAsThoughItNeverHad) {
    constexpr const char* kPausedForASecond =
        "0.50 <Keyboard>/p 1\n0.60 <Keyboard>/p 0\n"
        "1.50 <Keyboard>/p 1\n1.60 <Keyboard>/p 0\n"
        "2.50 <Keyboard>/w 1\n4.50 <Keyboard>/w 0\n";
    constexpr const char* kNeverPaused = "1.50 <Keyboard>/w 1\n3.50 <Keyboard>/w 0\n";
    const RunResult paused = Run("paused", 1, kPausedForASecond, 6);
    const RunResult straight = Run("straight", 1, kNeverPaused, 6);
    ASSERT_EQ(paused.status, 0) << "a run left paused never ends\n" << paused.log;
    ASSERT_EQ(straight.status, 0) << straight.log;
    const std::string pose = CarStateLine(straight.log);
    EXPECT_GT(Parse(pose, "position", 2), -125.0f) << "the car drove: " << pose;
    EXPECT_EQ(HashOf(CarStateLine(paused.log)), HashOf(pose)) << CarStateLine(paused.log);
}

// On the controls page over the paused arena, the Escape that cancels a
// capture belongs to the capture: the game resumes in the arena.
TEST_F(ActionPhaseRunTest, EscapeCancelsARebindingCaptureWithoutLeavingTheArena) {
    const fs::path config = root / "config";
    fs::create_directories(config);
    environment = "XDG_CONFIG_HOME=" + config.string() + " ";
    const RunResult run = Run("cancel", 1,
                              "0.50 <Keyboard>/p 1\n0.60 <Keyboard>/p 0\n"
                              "0.80 click PauseControlsButton\n1.00 click Rebind1\n"
                              "1.20 <Keyboard>/escape 1\n1.30 <Keyboard>/escape 0\n"
                              "1.50 <Keyboard>/p 1\n1.60 <Keyboard>/p 0\n",
                              4);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("click: "), std::string::npos) << "every click pressed its control\n" << run.log;
    EXPECT_EQ(run.log.find("Is Back Button!!"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Cambio de escena"), std::string::npos) << run.log;
}

// Each minigame's shipped script, from the save file beside it (a new
// player with enough coins for the fee), wins the first level: the level
// is raised, the fee is charged once and the first level's reward paid.
TEST_F(ActionPhaseRunTest, EachMinigameScriptWinsItsFirstLevelFromItsSaveFile) {
    struct Case {
        const char* name;
        int minigameId;
        std::size_t steps;  // rings passed or collectables taken
        const char* step;
    };
    for (Case c : {Case{"race", 3, 5, "Ring passed: "}, Case{"obstacles", 2, 5, "Ring passed: "},
                   Case{"dry", 1, 4, "Collectable taken: "}}) {
        SCOPED_TRACE(c.name);
        const fs::path scripts = fs::path(BF_SOURCE_DIR) / "assets/scripts";
        const nlohmann::json before =
            nlohmann::json::parse(Slurp(scripts / (std::string(c.name) + ".save.json")), nullptr, false);
        ASSERT_TRUE(before.is_object());
        const RunResult run = RunFile(c.name, 1, scripts / (std::string(c.name) + ".input"), 22,
                                      scripts / (std::string(c.name) + ".save.json"));
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(LinesWith(run.log, "StartMinigame").size(), 1u) << run.log;
        EXPECT_EQ(LinesWith(run.log, c.step).size(), c.steps) << run.log;
        EXPECT_EQ(LinesWith(run.log, "Minigame completed.").size(), 1u) << run.log;
        ASSERT_TRUE(run.save.is_object()) << run.log;
        const auto levels = run.save.at("progressData").at("minigameLevelsCompleted");
        for (int id = 0; id < 4; ++id) EXPECT_EQ(levels.at(id).get<int>(), id == c.minigameId ? 1 : 0) << id;
        // No coin lies on these drives: the balance moves by the fee and
        // the reward alone.
        const int available = Coins(before, "softCurrencyAvailable");
        const int gained = Coins(run.save, "softCurrencyAccumulated") - Coins(before, "softCurrencyAccumulated");
        EXPECT_EQ(gained, kRewardCoins);
        EXPECT_EQ(Coins(run.save, "softCurrencyAvailable"), available - kFee + kRewardCoins);
        EXPECT_EQ(Coins(run.save, "powerUpsAvailable"), Coins(before, "powerUpsAvailable") + 2);
        EXPECT_GE(Coins(run.save, "hardCurrencyAvailable"), Coins(before, "hardCurrencyAvailable") + 1);
    }
}

// The same input gives the same game at any frame rate: each shipped
// script, at 10, 20, 30 and 60 frames a second and at frames of varied
// length, wins as it does at the default rate, and the tour ends on the
// stored car hash every time.
struct FrameRateCase {
    const char* script;
    const char* frameTime;
    const char* label;
};

void PrintTo(const FrameRateCase& c, std::ostream* out) { *out << c.script << " at --frame-time " << c.frameTime; }

class FrameRateTable : public ActionPhaseRunTest, public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(FrameRateTable, TheShippedScriptWinsAsItDoesAtTheDefaultRate) {
    const FrameRateCase c = GetParam();
    const fs::path scripts = fs::path(BF_SOURCE_DIR) / "assets/scripts";
    const bool tour = std::string(c.script) == "first-minute";
    const fs::path save = tour ? fs::path{} : scripts / (std::string(c.script) + ".save.json");
    const RunResult run =
        RunFile(c.script, 1, scripts / (std::string(c.script) + ".input"), tour ? 36 : 22, save, c.frameTime);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(LinesWith(run.log, "StartMinigame").size(), 1u) << run.log;
    EXPECT_EQ(LinesWith(run.log, "Minigame completed.").size(), 1u) << run.log;
    EXPECT_EQ(LinesWith(run.log, "Ring passed: ").size() + LinesWith(run.log, "Collectable taken: ").size() +
                  LinesWith(run.log, "Box broken: ").size(),
              std::string(c.script) == "dry" ? 4u
              : tour                         ? 4u
                                             : 5u)
        << run.log;
    if (tour) {
        EXPECT_EQ(HashOf(CarStateLine(run.log)), kTourCarHash) << CarStateLine(run.log);
        return;
    }
    // The fee once, the first level's reward once: no coin on the way.
    ASSERT_TRUE(run.save.is_object()) << run.log;
    const nlohmann::json before = nlohmann::json::parse(Slurp(save), nullptr, false);
    EXPECT_EQ(Coins(run.save, "softCurrencyAvailable"), Coins(before, "softCurrencyAvailable") - kFee + kRewardCoins);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FrameRateTable, ::testing::ValuesIn([] {
                             std::vector<FrameRateCase> cases;
                             for (const char* script : {"first-minute", "race", "obstacles", "dry"})
                                 for (auto [frameTime, label] :
                                      {std::pair{"0.1", "10fps"}, std::pair{"0.05", "20fps"},
                                       std::pair{"0.0333333", "30fps"}, std::pair{"0.0166667", "60fps"},
                                       std::pair{"jitter", "jitter"}})
                                     cases.push_back({script, frameTime, label});
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<FrameRateCase>& info) {
                             std::string name = std::string(info.param.script) + "_" + info.param.label;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

namespace {
struct Played {
    int status = -1;
    std::string out;
};

// `environment`: variables set for the game's process, as "NAME=value ".
Played PlayReplay(const fs::path& file, const fs::path& output, const std::string& more = {},
                  const std::string& environment = {}) {
    const std::string cmd = environment + "timeout 120 " + std::string(BF_TEST_BINARY_DIR) +
                            "/app/boostfield --headless --replay " + file.string() + more + " >" + output.string() +
                            " 2>&1";
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(output)};
}
}  // namespace

// Every run in the arena is kept as a replay. Played back, at another
// frame rate too, it ends on the run's car to the bit, and it changes
// nothing of the player's: the save and the kept replays stay as they
// were. A damaged copy is refused by name.
TEST_F(ActionPhaseRunTest, ARecordedRunReplaysToTheSameCarAndChangesNothing) {
    const RunResult run = RunFile("tour", 1, fs::path(BF_SOURCE_DIR) / "assets/scripts/first-minute.input", 36);
    ASSERT_EQ(run.status, 0) << run.log;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(root / "tour" / "replays")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u) << run.log;
    const std::string save = Slurp(root / "tour" / "savefile.json");

    const std::string ended =
        std::string("Replay ended: car hash ") + kTourCarHash + " (the run ended on " + kTourCarHash + ")";
    for (const char* more : {"", " --frame-time 0.1"}) {
        const Played played = PlayReplay(kept[0], root / "replay.out", more);
        EXPECT_EQ(played.status, 0) << played.out;
        EXPECT_NE(played.out.find(ended), std::string::npos) << played.out;
    }
    EXPECT_EQ(Slurp(root / "tour" / "savefile.json"), save);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "tour" / "replays"), fs::directory_iterator{}), 1);

    // The throttle's key turned into the rocket's: still JSON, no longer the run.
    std::string text = Slurp(kept[0]);
    const std::size_t throttle = text.find("\"k\":[\"w\"]");
    ASSERT_NE(throttle, std::string::npos) << text.substr(0, 400);
    text[throttle + 6] = 'b';
    const fs::path damaged = root / "damaged.replay";
    std::ofstream(damaged) << text;
    const Played refused = PlayReplay(damaged, root / "damaged.out");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.out.find("replay " + damaged.string() + " not played: its checksum does not match"),
              std::string::npos)
        << refused.out;
}

// A run begun with the garage's PLAY drives the car and wheels the record
// selects; its replay, which starts straight in the arena, drives the same
// ones and ends on the same car, after a jump and the way back.
TEST_F(ActionPhaseRunTest, ARunFromTheGaragesPlayButtonReplaysToTheSameCar) {
    const fs::path data = root / "garage";
    fs::create_directories(data);
    fs::copy_file(fs::path(BF_SOURCE_DIR) / "assets/scripts/race.save.json", data / "savefile.json");
    std::ofstream(root / "garage.input") << "1.00 click PlayButton\n3.50 <Keyboard>/n 1\n3.50 <Keyboard>/d 1\n"
                                            "4.20 <Keyboard>/d 0\n4.50 <Keyboard>/h 1\n4.60 <Keyboard>/h 0\n"
                                            "8.00 <Keyboard>/n 0\n12.00 <Keyboard>/escape 1\n";
    const std::string cmd = "timeout 120 " + std::string(BF_TEST_BINARY_DIR) +
                            "/app/boostfield --headless --scene 1 --seconds 16 --seed 1 --data-dir " + data.string() +
                            " --input-script " + (root / "garage.input").string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(data / "replays")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    const nlohmann::json replay = nlohmann::json::parse(Slurp(kept[0]), nullptr, false);
    ASSERT_TRUE(replay.is_object());
    EXPECT_EQ(replay.at("models"), "garage");
    const Played played = PlayReplay(kept[0], root / "garage.out");
    EXPECT_EQ(played.status, 0) << played.out;
    const std::string run = replay.at("carHash").get<std::string>();
    EXPECT_NE(played.out.find("Replay ended: car hash " + run + " (the run ended on " + run + ")"), std::string::npos)
        << played.out;
}

namespace {
// Course 0's best as a file of `seconds`, on a path of the car standing
// at the spawn.
std::string AGhostOf(double seconds) {
    GhostFile ghost;
    ghost.car = "Rocket Car";
    ghost.seconds = seconds;
    for (int ring = 1; ring <= 5; ++ring) ghost.rings.push_back(seconds * ring / 5.0);
    for (int step = 0; step * ghost.step <= seconds; ++step) ghost.path.Add({{0.0f, 0.08f, -135.0f}, {}});
    return ghost.ToText();
}
}  // namespace

// The race script's run is kept as course 0's ghost. Raced again from the
// same save, the ghost goes along and the car ends where it ended without
// a ghost, to the bit; the run's replay races the same ghost to the same
// car.
TEST_F(ActionPhaseRunTest, TheBestRaceIsKeptAsAGhostThatNeverTouchesTheCar) {
    const fs::path scripts = fs::path(BF_SOURCE_DIR) / "assets/scripts";
    const RunResult first = RunFile("alone", 1, scripts / "race.input", 22, scripts / "race.save.json");
    ASSERT_EQ(first.status, 0) << first.log;
    const fs::path best = root / "alone" / "ghosts" / GhostFile::FileName(0);
    ASSERT_TRUE(fs::exists(best)) << first.log;
    EXPECT_TRUE(LinesWith(first.log, "Racing the ghost").empty()) << "the first race has no ghost";
    EXPECT_EQ(LinesWith(first.log, "New best on race course 0: ").size(), 1u) << first.log;

    fs::create_directories(root / "ghosted" / "ghosts");
    fs::copy_file(best, root / "ghosted" / "ghosts" / GhostFile::FileName(0));
    const RunResult second = RunFile("ghosted", 1, scripts / "race.input", 22, scripts / "race.save.json");
    ASSERT_EQ(second.status, 0) << second.log;
    EXPECT_EQ(LinesWith(second.log, "Racing the ghost of race course 0: ").size(), 1u) << second.log;
    EXPECT_EQ(HashOf(CarStateLine(second.log)), HashOf(CarStateLine(first.log)));
    EXPECT_EQ(Slurp(root / "ghosted" / "ghosts" / GhostFile::FileName(0)), Slurp(best)) << "no faster: kept";

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(root / "ghosted" / "replays")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    const Played played = PlayReplay(kept[0], root / "ghosted.out", " --verbose");
    EXPECT_EQ(played.status, 0) << played.out;
    EXPECT_NE(played.out.find("Racing the ghost of race course 0: "), std::string::npos) << played.out;
    EXPECT_EQ(Slurp(root / "ghosted" / "ghosts" / GhostFile::FileName(0)), Slurp(best)) << "a replay writes none";
}

// A won race faster than the kept best replaces it; a slower one, or a
// lost race, leaves it as it was. A damaged file is refused by name, the
// race runs without a ghost and its win is the new best. From level 7 on
// the race replays course 0, and races its ghost. A ghosts folder that
// cannot be written is reported, and the game goes on.
TEST_F(ActionPhaseRunTest, OnlyAFasterWinReplacesTheGhost) {
    struct Case {
        const char* name;
        std::string ghost;
        bool lose;
        int level;
        bool replaced;
        const char* logged;
    };
    const Case cases[] = {
        {"slower-best", AGhostOf(9.0), false, 0, true, "New best on race course 0: 5.52 s (was 9.00 s)"},
        {"faster-best", AGhostOf(3.0), false, 0, false, "Racing the ghost of race course 0: 3.00 s"},
        {"lost-race", AGhostOf(9.0), true, 0, false, "Minigame ended without reward."},
        {"damaged-file", AGhostOf(9.0).substr(0, 300), false, 0, true, "race-0.ghost not used: it is cut short"},
        {"level-7", AGhostOf(9.0), false, 7, true, "Racing the ghost of race course 0: 9.00 s"},
        {"unwritable", "", false, 0, false, "The best run was not kept as a ghost: "},
    };
    const fs::path scripts = fs::path(BF_SOURCE_DIR) / "assets/scripts";
    const std::string script = Slurp(scripts / "race.input");
    // Onto the pad and straight on past the first rings, with no turn: the
    // clock runs out.
    std::ofstream(root / "lost.input") << script.substr(0, script.find("# Then bend north"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path ghost = root / c.name / "ghosts" / GhostFile::FileName(0);
        fs::create_directories(root / c.name);
        if (c.ghost.empty()) {
            std::ofstream(ghost.parent_path()) << "a file where the folder would go";
        } else {
            fs::create_directories(ghost.parent_path());
            std::ofstream(ghost) << c.ghost;
        }
        nlohmann::json save = nlohmann::json::parse(Slurp(scripts / "race.save.json"));
        save["progressData"]["minigameLevelsCompleted"][3] = c.level;
        save["progressData"]["softCurrencyAvailable"] = 5000;  // the fee of any level
        const fs::path start = root / (std::string(c.name) + ".save.json");
        std::ofstream(start) << save.dump(4);
        const RunResult run = c.lose ? RunFile(c.name, 1, root / "lost.input", 34, start)
                                     : RunFile(c.name, 1, scripts / "race.input", 22, start);
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(LinesWith(run.log, c.logged).size(), 1u) << run.log;
        EXPECT_EQ(LinesWith(run.log, "Minigame completed.").size(), c.lose ? 0u : 1u) << run.log;
        if (c.ghost.empty()) continue;
        std::string error;
        const auto now = GhostFile::Read(ghost.string(), error);
        ASSERT_TRUE(now) << error;
        if (c.replaced)
            EXPECT_NEAR(now->seconds, 5.52, 0.005);
        else
            EXPECT_EQ(Slurp(ghost), c.ghost);
    }
}

// A kept run copied to another player's machine (another home, data and
// settings folder) is there in the garage's REPLAYS window; chosen there,
// it plays in the arena to the run's car at 4x and at 0.5x, comes back to
// the garage by itself, and leaves that player's save byte for byte and
// their kept runs as they were. The same file plays there from the
// command line too.
TEST_F(ActionPhaseRunTest, ACopiedRunPlaysFromTheGaragesReplaysWindowToTheSameCarAtAnySpeed) {
    const fs::path mine = root / "mine";
    fs::create_directories(mine);
    fs::copy_file(fs::path(BF_SOURCE_DIR) / "assets/scripts/race.save.json", mine / "savefile.json");
    std::ofstream(root / "drive.input") << "1.00 click PlayButton\n3.50 <Keyboard>/w 1\n3.50 <Keyboard>/d 1\n"
                                           "4.20 <Keyboard>/d 0\n4.50 <Keyboard>/h 1\n4.60 <Keyboard>/h 0\n"
                                           "7.00 <Keyboard>/w 0\n9.00 <Keyboard>/escape 1\n";
    const std::string binary = std::string(BF_TEST_BINARY_DIR) + "/app/boostfield";
    ASSERT_EQ(std::system(("timeout 120 " + binary + " --headless --scene 1 --seconds 12 --seed 1 --data-dir " +
                           mine.string() + " --input-script " + (root / "drive.input").string() + " >/dev/null 2>&1")
                              .c_str()),
              0);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(mine / "replays")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    const nlohmann::json replay = nlohmann::json::parse(Slurp(kept[0]), nullptr, false);
    ASSERT_TRUE(replay.is_object());
    const std::string run = replay.at("carHash").get<std::string>();
    const double seconds = replay.at("seconds").get<double>();

    const fs::path home = root / "other-home";
    const fs::path replays = home / "share/boostfield/replays";
    fs::create_directories(replays);
    fs::create_directories(home / "config");
    fs::copy_file(fs::path(BF_SOURCE_DIR) / "assets/scripts/race.save.json", home / "share/boostfield/savefile.json");
    fs::copy_file(kept[0], replays / kept[0].filename());
    const std::string env = "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "share").string() +
                            " XDG_CONFIG_HOME=" + (home / "config").string() + " ";
    // The garage's own timers set their moments on its first visit.
    ASSERT_EQ(
        std::system((env + "timeout 120 " + binary + " --headless --scene 1 --seconds 2 >/dev/null 2>&1").c_str()), 0);
    const std::string ended = "Replay ended: car hash " + run + " (the run ended on " + run + ")";
    for (const char* speedKey : {"4", "1"}) {
        const std::string save = Slurp(home / "share/boostfield/savefile.json");
        const fs::path script = root / (std::string("watch-") + speedKey + ".input");
        std::ofstream(script) << "1.00 click Window4\n2.00 click PlayReplay0\n3.50 <Keyboard>/" << speedKey
                              << " 1\n3.60 <Keyboard>/" << speedKey << " 0\n";
        const fs::path log = root / (std::string("watch-") + speedKey + ".log");
        const std::string seconds_ = std::to_string(static_cast<int>(seconds) + 10);
        const std::string cmd = env + "timeout 300 " + binary + " --headless --scene 1 --seed 7 --seconds " + seconds_ +
                                " --input-script " + script.string() + " --log " + log.string() + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << speedKey;
        const std::string lines = Slurp(log);
        EXPECT_NE(lines.find(ended), std::string::npos) << speedKey << "\n" << lines.substr(0, 3000);
        EXPECT_NE(lines.find(std::string("Replay at ") + (speedKey[0] == '4' ? "4x" : "0.5x")), std::string::npos)
            << lines;
        EXPECT_NE(lines.find("Cambio de escena: 1"), std::string::npos) << "back in the garage";
        EXPECT_EQ(Slurp(home / "share/boostfield/savefile.json"), save) << speedKey;
        EXPECT_EQ(std::distance(fs::directory_iterator(replays), fs::directory_iterator{}), 1) << "nothing recorded";
    }
    const std::string cmd = env + "timeout 120 " + binary + " --headless --replay " +
                            (replays / kept[0].filename()).string() + " >" + (root / "other.out").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_NE(Slurp(root / "other.out").find(ended), std::string::npos) << Slurp(root / "other.out");
}

// The coin series' multiplier offer is taken in a frame, not in the car's
// input; its replay takes it at the same step, so it banks the run's coins
// and ends on the run's car, from the command line and from the REPLAYS
// window, where the watcher's own press of M takes no offer of its own.
TEST_F(ActionPhaseRunTest, AReplayTakesTheMultiplierOfferWhereItsRunDid) {
    // Up the straight through its coins; on landing, M doubles the series
    // and banks it.
    const RunResult run = Run("multiplied", 1,
                              "0.30 <Keyboard>/w 1\n3.66 <Keyboard>/w 0\n"
                              "8.04 <Keyboard>/m 1\n8.14 <Keyboard>/m 0\n",
                              12);
    ASSERT_EQ(run.status, 0) << run.log;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(root / "multiplied" / "replays")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u) << run.log;
    const nlohmann::json replay = nlohmann::json::parse(Slurp(kept[0]), nullptr, false);
    ASSERT_TRUE(replay.is_object());
    ASSERT_EQ(replay.at("multiplied").size(), 1u);
    const int coins = replay.at("coinsEarned").get<int>();
    EXPECT_EQ(coins, Coins(run.save, "softCurrencyAccumulated") -
                         InitialRecord::NewPlayer().progressData.softCurrencyAccumulated);
    const std::string car = replay.at("carHash").get<std::string>();
    const std::string ended = "Replay ended: car hash " + car + " (the run ended on " + car + ")";
    const std::string banked =
        "Replay banked " + std::to_string(coins) + " coins (the run banked " + std::to_string(coins) + ")";

    for (const char* more : {"", " --frame-time 0.1"}) {
        const Played played = PlayReplay(kept[0], root / "multiplied.out", more);
        EXPECT_EQ(played.status, 0) << played.out;
        EXPECT_NE(played.out.find(ended), std::string::npos) << played.out;
        EXPECT_NE(played.out.find(banked), std::string::npos) << played.out;
    }

    const std::string binary = std::string(BF_TEST_BINARY_DIR) + "/app/boostfield";
    const std::string data = " --data-dir " + (root / "multiplied").string();
    // The garage's own timers set their moments on its first visit.
    ASSERT_EQ(std::system(
                  ("timeout 120 " + binary + " --headless --scene 1 --seconds 2" + data + " >/dev/null 2>&1").c_str()),
              0);
    const std::string save = Slurp(root / "multiplied" / "savefile.json");
    for (const char* watcher : {"", "7.00 <Keyboard>/m 1\n7.10 <Keyboard>/m 0\n"}) {
        SCOPED_TRACE(watcher);
        std::ofstream(root / "watch.input") << "1.00 click Window4\n2.00 click PlayReplay0\n" << watcher;
        const std::string cmd = "timeout 120 " + binary + " --headless --scene 1 --seconds 24 --seed 7" + data +
                                " --input-script " + (root / "watch.input").string() + " --log " +
                                (root / "watch.log").string() + " >/dev/null 2>&1";
        fs::remove(root / "watch.log");
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const std::string lines = Slurp(root / "watch.log");
        EXPECT_EQ(LinesWith(lines, ended).size(), 1u) << lines;
        EXPECT_EQ(LinesWith(lines, banked).size(), 1u) << lines;
    }
    EXPECT_EQ(Slurp(root / "multiplied" / "savefile.json"), save);
}

// The rocket and handbrake toggles decide what the recorded buttons do: a
// run whose rocket a tap of B switched on and a second tap off replays to
// the same car on a machine whose settings hold the rocket, and so does a
// run that switched the toggle on from the pause menu's settings midway.
TEST_F(ActionPhaseRunTest, AReplayDrivesWithItsRunsRocketToggle) {
    const fs::path config = root / "toggle-config";
    fs::create_directories(config / "boostfield");
    const struct {
        const char* name;
        const char* settings;
        const char* script;
        std::size_t changes;
    } cases[] = {
        {"toggled-at-start", R"({"rocketToggle": true})",
         "0.30 <Keyboard>/w 1\n1.00 <Keyboard>/b 1\n1.10 <Keyboard>/b 0\n"
         "3.00 <Keyboard>/b 1\n3.10 <Keyboard>/b 0\n4.00 <Keyboard>/w 0\n",
         1},
        {"toggled-midway", "{}",
         "0.30 <Keyboard>/w 1\n1.00 <Keyboard>/p 1\n1.10 <Keyboard>/p 0\n1.50 click PauseSettingsButton\n"
         "2.00 click OpenAccessibility\n2.50 click ToggleRocketMode\n3.00 <Keyboard>/escape 1\n"
         "3.10 <Keyboard>/escape 0\n3.50 <Keyboard>/escape 1\n3.60 <Keyboard>/escape 0\n"
         "4.00 <Keyboard>/p 1\n4.10 <Keyboard>/p 0\n5.00 <Keyboard>/b 1\n5.10 <Keyboard>/b 0\n7.00 <Keyboard>/w 0\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(config / "boostfield/settings.json") << c.settings;
        environment = "XDG_CONFIG_HOME=" + config.string() + " ";
        const RunResult run = Run(c.name, 1, c.script, 9);
        environment.clear();
        ASSERT_EQ(run.status, 0) << run.log;
        const auto [kept, replay] = KeptReplay(c.name);
        ASSERT_TRUE(replay.is_object()) << run.log;
        const nlohmann::json& handling = replay.at("handling");
        ASSERT_EQ(handling.size(), c.changes) << handling;
        EXPECT_EQ(handling.back(), nlohmann::json::array({handling.back()[0], true, false})) << handling;
        const std::string car = replay.at("carHash").get<std::string>();
        // Played with the suite's own settings: the toggle off.
        const Played played = PlayReplay(kept, root / "toggled.out");
        EXPECT_EQ(played.status, 0) << played.out;
        EXPECT_NE(played.out.find("Replay ended: car hash " + car + " (the run ended on " + car + ")"),
                  std::string::npos)
            << played.out;
    }
}

// The control bindings decide what the recorded keys do: a run on the
// classic layout (N drives) replays to the same car for a watcher on the
// desktop layout, and so does a run that put the desktop layout on with F2
// on the controls card midway and drove on on the up arrow, for a watcher
// whose own file drives on K. The watcher's file is never written.
TEST_F(ActionPhaseRunTest, AReplayDrivesWithItsRunsBindings) {
    constexpr const char* kClassic = R"({"bindings":[]})";
    constexpr const char* kOnK =
        R"({"bindings":[{"action":"CarMain/Throttle","id":"3d7b77e4-0b65-4921-bc30-3381e5f5cc26","path":"<Keyboard>/k"}]})";
    const struct {
        const char* name;
        const char* script;
        const char* watchersFile;  // none: the desktop layout of a new player
        std::size_t changes;
    } cases[] = {
        {"classic", "0.20 <Keyboard>/x 1\n0.25 <Keyboard>/x 0\n0.30 <Keyboard>/n 1\n3.00 <Keyboard>/n 0\n", nullptr, 1},
        {"rebound-midway",
         "0.20 <Keyboard>/x 1\n0.25 <Keyboard>/x 0\n0.30 <Keyboard>/n 1\n1.50 <Keyboard>/n 0\n"
         "2.00 <Keyboard>/f1 1\n2.10 <Keyboard>/f1 0\n2.50 <Keyboard>/f2 1\n2.60 <Keyboard>/f2 0\n"
         "3.00 <Keyboard>/x 1\n3.10 <Keyboard>/x 0\n3.50 <Keyboard>/upArrow 1\n5.00 <Keyboard>/upArrow 0\n",
         kOnK, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path runs = root / (std::string(c.name) + "-config");
        fs::create_directories(runs / "boostfield");
        std::ofstream(runs / "boostfield/input-overrides.json") << kClassic;
        environment = "XDG_CONFIG_HOME=" + runs.string() + " ";
        const RunResult run = Run(c.name, 1, c.script, 7);
        environment.clear();
        ASSERT_EQ(run.status, 0) << run.log;
        const auto [kept, replay] = KeptReplay(c.name);
        ASSERT_TRUE(replay.is_object()) << run.log;
        const nlohmann::json& bindings = replay.at("bindings");
        ASSERT_EQ(bindings.size(), c.changes) << bindings;
        EXPECT_EQ(bindings[0], nlohmann::json::parse(std::string("[0,") + kClassic + "]"));
        const std::string car = replay.at("carHash").get<std::string>();
        EXPECT_GT(Parse(CarStateLine(run.log), "position", 2), -125.0f) << "the run drove: " << CarStateLine(run.log);

        const fs::path watchers = root / (std::string(c.name) + "-watcher");
        const fs::path file = watchers / "boostfield/input-overrides.json";
        fs::create_directories(file.parent_path());
        if (c.watchersFile) std::ofstream(file) << c.watchersFile;
        const Played played = PlayReplay(kept, root / "rebound.out", {}, "XDG_CONFIG_HOME=" + watchers.string() + " ");
        EXPECT_EQ(played.status, 0) << played.out;
        EXPECT_NE(played.out.find("Replay ended: car hash " + car + " (the run ended on " + car + ")"),
                  std::string::npos)
            << played.out;
        if (c.watchersFile)
            EXPECT_EQ(Slurp(file), c.watchersFile);
        else
            EXPECT_FALSE(fs::exists(file));
    }
}
