#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "game/state/GameData.h"
#include "game/state/InitialRecord.h"
#include "game/state/RestoreMoment.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// The two cars that are not bought: one unlocks by rewarded videos, one by
// parts collected in the arena, as a new player's record has them.
constexpr int kVideoCar = 2;
constexpr int kPartsCar = 3;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real game, headless, on a data folder of its own whose save file is
// written and read back between runs.
class CarUnlockRunTest : public ::testing::Test {
protected:
    int Run(int scene, const std::string& script, int seconds) {
        std::ofstream(root / "in.input") << script;
        const std::string cmd = "timeout 120 " + std::string(BF_TEST_BINARY_DIR) +
                                "/app/boostfield --headless --scene " + std::to_string(scene) + " --seconds " +
                                std::to_string(seconds) + " --seed 1 --data-dir " + (root / "data").string() +
                                " --input-script " + (root / "in.input").string() + " --log " +
                                (root / "log.txt").string() + " >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        log = Slurp(root / "log.txt");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    void Write(const GameData& record) { std::ofstream(root / "data" / "savefile.json") << record.ToJson().dump(4); }
    GameData Read() {
        std::string error;
        std::vector<std::string> mismatches;
        auto record = GameData::FromText(Slurp(root / "data" / "savefile.json"), error, mismatches);
        EXPECT_TRUE(record.has_value()) << error << "\n" << log;
        return record.value_or(GameData{});
    }

    TestFolder folder{"bf-e2e-unlock"};
    const fs::path root = folder.path();
    std::string log;
};

// Each visit to the garage finds the free offer's waiting time over (its
// moment set an hour back between runs, as if the player came back later)
// and takes it; the third makes the video car ready, and the fourth visit
// unlocks it with the button that readiness shows.
TEST_F(CarUnlockRunTest, TakingTheTimedOfferCountsAsAVideoUntilTheVideoCarIsReady) {
    fs::create_directories(root / "data");
    GameData record = InitialRecord::NewPlayer();
    record.progressData.softCurrencyAvailable = 100;  // a first coin series
    ASSERT_EQ(record.carDataList[kVideoCar].unlockItemType, 1);
    const int videos = record.carDataList[kVideoCar].itemsToUnlock;
    Write(record);
    for (int visit = 1; visit <= videos; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ASSERT_EQ(Run(1, "1.00 click ShowRewardedVideo1\n", 3), 0) << log;
        record = Read();
        EXPECT_EQ(record.progressData.adsViewed, visit) << log;
        EXPECT_FALSE(record.progressData.isRewardedVideoHardCurrencyAvailable);
        EXPECT_EQ(record.carDataList[kVideoCar].isReadyToUnlock, visit == videos);
        record.progressData.rewardedVideoHardCurrencyTimeRestore =
            RestoreMoment::Text(eng::WallClock::NowUtc() - std::chrono::hours(1));
        Write(record);
    }
    const int coins = record.progressData.softCurrencyAvailable;
    ASSERT_EQ(Run(1, "1.00 click SwitchModelNext\n1.80 click SwitchModelNext\n2.60 click ReadyToUnlock\n", 4), 0)
        << log;
    record = Read();
    EXPECT_TRUE(record.carDataList[kVideoCar].isUnlocked) << log;
    EXPECT_EQ(record.progressData.softCurrencyAvailable, coins - videos) << "the ready car's price in coins";
}

// A player two parts short drives up the main straight: the part there is
// taken, the next one waits further up and is taken too, and the car that
// needs them is ready, in the save file.
TEST_F(CarUnlockRunTest, PartsTakenInTheArenaMakeThePartsCarReady) {
    fs::create_directories(root / "data");
    GameData record = InitialRecord::NewPlayer();
    CarData& car = record.carDataList[kPartsCar];
    ASSERT_EQ(car.unlockItemType, 0);
    car.itemsCollected = car.itemsToUnlock - 2;
    const int needed = car.itemsToUnlock;
    Write(record);
    ASSERT_EQ(Run(2, "0.30 <Keyboard>/w 1\n3.00 <Keyboard>/w 0\n", 6), 0) << log;
    const std::string part = "Car part ";
    EXPECT_NE(log.find(part + std::to_string(needed - 1) + "/" + std::to_string(needed) + " for car 3"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(part + std::to_string(needed) + "/" + std::to_string(needed) + " for car 3"), std::string::npos)
        << log;
    record = Read();
    EXPECT_EQ(record.carDataList[kPartsCar].itemsCollected, needed);
    EXPECT_TRUE(record.carDataList[kPartsCar].isReadyToUnlock);
    EXPECT_FALSE(record.carDataList[kPartsCar].isUnlocked);
}

}  // namespace
