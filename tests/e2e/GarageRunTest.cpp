/*
 * Runs the built game as a separate headless process in scene 1 and checks what button clicks
 * leave behind. Each test writes a save file into a fresh data folder, hands `Run` a script of
 * timed input, then reads the save file and the log. An effect counts here only once it has
 * reached one of those two files. The save must be in place before `Run`, and `log` holds the
 * latest run only.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/IsoDateTime.h"
#include "engine/core/WallClock.h"
#include "game/state/InitialRecord.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, not an exception, so a missing save shows up
// later as a failed parse and a missing log as text in which nothing is found.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The search resumes one character past each hit, so overlapping matches count too. A shorter
// `part` counts more widely: "Cambio de escena: " matches a scene change whatever number follows.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A player in the garage with 6000 coins and no power-ups buys twenty
// power-ups in the store, spends three on two engine upgrades, pages to
// the locked coupe (whose play button is hidden, so pressing it does
// nothing), pages back and plays; in the arena, Escape leads back.
constexpr const char* kGarageScript =
    "1.00 click Window6\n"
    "2.00 click BuyPuByScAttempt\n"
    "2.50 click BuyPuByScAttempt\n"
    "3.00 click Window0\n"
    "3.70 click Window2\n"
    "4.40 click UpgradeEngineAttempt\n"
    "4.60 click UpgradeEngineAttempt\n"
    "5.00 click Window0\n"
    "6.00 click SwitchModelNext\n"
    "6.50 click PlayButton\n"
    "7.00 click SwitchModelPrevious\n"
    "7.50 click PlayButton\n"
    "11.00 <Keyboard>/escape 1\n"
    "11.10 <Keyboard>/escape 0\n";

class GarageRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("bf-e2e-garage-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }

    // `env` goes before the command: variables for the game's process.
    int Run(const std::string& script, int seconds, const std::string& env = "") {
        std::ofstream(root / "in.input") << script;
        const std::string cmd =
            env + std::string(BF_TEST_BINARY_DIR) + "/app/boostfield --headless --scene 1 --seconds " +
            std::to_string(seconds) + " --data-dir " + (root / "data").string() + " --input-script " +
            (root / "in.input").string() + " --log " + (root / "log.txt").string() + " >/dev/null 2>&1";
        // `std::system` returns a wait status, not an exit code. A process that did not exit
        // normally yields -1, which no exit code can equal, so a crash can't pass for 0.
        const int raw = std::system(cmd.c_str());
        log = Slurp(root / "log.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    fs::path root;
    std::string log;
};

TEST_F(GarageRunTest, PurchasesByButtonReachTheSaveAndPlayLeavesForTheArena) {
    GameData record = InitialRecord::NewPlayer();
    record.progressData.softCurrencyAvailable = 6000;
    std::ofstream(root / "data" / "savefile.json") << record.ToJson().dump(4);

    // Ten seconds end the run before the script's Escape at 11.00, so the only scene change
    // expected is the one into the arena.
    ASSERT_EQ(Run(kGarageScript, 10), 0) << log;
    const auto save = nlohmann::json::parse(Slurp(root / "data" / "savefile.json"), nullptr, false);
    ASSERT_TRUE(save.is_object()) << log;
    const auto& p = save.at("progressData");
    EXPECT_EQ(p.at("softCurrencyAvailable"), 1000) << "two packs at 2500";
    EXPECT_EQ(p.at("powerUpsAvailable"), 17) << "20 bought, 1 + 2 spent";
    EXPECT_EQ(p.at("powerUpsAccumulated"), 20);
    EXPECT_EQ(p.at("carSelected"), 0);
    const auto& starter = save.at("carDataList").at(0);
    EXPECT_EQ(starter.at("currentEngineUpgrades"), 2);
    EXPECT_EQ(starter.at("maxEngineUpgrades"), record.carDataList[0].maxEngineUpgrades);
    EXPECT_FALSE(save.at("carDataList").at(1).at("isUnlocked").get<bool>());
    EXPECT_EQ(Count(log, "Cambio de escena: 2"), 1) << "the locked car's hidden play button did nothing\n" << log;
    EXPECT_EQ(Count(log, "Cambio de escena: "), 1);
    EXPECT_EQ(Count(log, "Is Back Button!!"), 0);
    // The car at the end is the arena's, at its spawn point, not the one on
    // the garage's platform at the origin.
    const auto at = log.find("Car state at exit: ");
    ASSERT_NE(at, std::string::npos) << log;
    float x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + log.find("position", at), "position (%f, %f, %f)", &x, &y, &z), 3);
    // The distance is taken over the ground as |x| + |z|, leaving height out: a car at (0, 1, 0)
    // gives 0 and fails, one at (3, 1, -20) gives 23 and passes.
    EXPECT_GT(std::abs(x) + std::abs(z), 10.0f) << log;

    // The first run left 1000 coins, too few for a pack at 2500, so the starting record is put
    // back. Fourteen seconds now take in the Escape press at 11.00.
    std::ofstream(root / "data" / "savefile.json") << record.ToJson().dump(4);
    ASSERT_EQ(Run(kGarageScript, 14), 0) << log;
    EXPECT_EQ(Count(log, "Is Back Button!!"), 1) << log;
    EXPECT_EQ(Count(log, "Cambio de escena: 1"), 1) << "Escape in the arena returns to the garage";
}

// A new player's first garage visit under a Spanish locale: the timed
// offer is ready at once and taken, then the wheel paint on show (the
// picker loaded from the rim) is bought.
TEST_F(GarageRunTest, TheTimedOfferAndAWheelPaintReachTheSave) {
    GameData record = InitialRecord::NewPlayer();
    record.progressData.softCurrencyAvailable = 1000;
    record.progressData.hardCurrencyAvailable = 2;
    std::ofstream(root / "data" / "savefile.json") << record.ToJson().dump(4);
    const std::string script =
        "1.00 click ShowRewardedVideo1\n"
        "1.50 click Window1\n"
        "2.50 click ActivateWheelColorApplier\n"
        "4.00 click ApplyWheelColour\n";
    const auto started = eng::WallClock::NowUtc();
    // `Run` puts this text straight in front of the program's path, so the trailing space is
    // needed. Spanish writes decimals with a comma, which JSON numbers don't allow; a save written
    // that way would fail the parse below.
    ASSERT_EQ(Run(script, 6, "LC_ALL=es_ES.UTF-8 "), 0) << log;
    const auto save = nlohmann::json::parse(Slurp(root / "data" / "savefile.json"), nullptr, false);
    ASSERT_TRUE(save.is_object()) << log;
    const auto& p = save.at("progressData");
    EXPECT_EQ(p.at("hardCurrencyAvailable"), 3) << "the new player's offer of 1\n" << log;
    EXPECT_FALSE(p.at("isRewardedVideoHardCurrencyAvailable").get<bool>());
    // The paint bought is the one already on the wheels, so the colours can't show that a purchase
    // took place; the coins paid can.
    EXPECT_EQ(p.at("softCurrencyAvailable"), 1000 - InitialRecord::kWheelPaintCost) << log;
    const auto& colours = save.at("carDataList").at(0).at("wheelColor");
    const nlohmann::json before = record.ToJson().at("carDataList").at(0).at("wheelColor");
    ASSERT_EQ(colours.size(), before.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (const char* channel : {"r", "g", "b", "a"})
            EXPECT_NEAR(colours[i].at(channel).get<double>(), before[i].at(channel).get<double>(), 1e-6)
                << "wheel colour " << i << " is the one the picker showed";
    const auto restore = eng::IsoDateTime::Parse(p.at("rewardedVideoHardCurrencyTimeRestore").get<std::string>());
    ASSERT_TRUE(restore.has_value()) << p.at("rewardedVideoHardCurrencyTimeRestore");
    // With `started` at 12:00:00, a restore moment from 12:14:00 to 12:16:00 passes, a minute on
    // either side of a quarter of an hour.
    EXPECT_GE(*restore - started, std::chrono::minutes(14)) << "the offer waits again";
    EXPECT_LE(*restore - started, std::chrono::minutes(16));
    EXPECT_TRUE(eng::IsoDateTime::Parse(p.at("actionPhaseHardCurrencyTimeRestore").get<std::string>()))
        << "the allowance was restored on the first visit";
}

}  // namespace
