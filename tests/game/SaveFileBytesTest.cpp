#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/state/GameData.h"
#include "game/state/InitialRecord.h"

namespace {

// A record whose every field differs from its default, with floats that
// have no short exact form, as the save file holds after some play.
GameData EveryFieldSet() {
    GameData g = InitialRecord::NewPlayer();
    ProgressData& p = g.progressData;
    p.carSelected = 2;
    p.kilometersTraveled = 12.3456789f;
    p.powerUpsAvailable = 7;
    p.powerUpsAccumulated = 31;
    p.adsViewed = 3;
    p.softCurrencyAvailable = 1250;
    p.softCurrencyAccumulated = 98765;
    p.hardCurrencyAvailable = 4;
    p.hardCurrencyAccumulated = 19;
    p.hardCurrencyCollectedActionPhaseCurrent = 2;
    p.hardCurrencyInActionPhaseMax = 8;
    p.actionPhaseHardCurrencyTimeRestore = "2027-01-03T16:45:00+01:00";
    p.softCurrencyFarmingBonus = 3;
    p.rewardedVideoHardCurrencyTimeRestore = "03/01/2027 17:00:00";
    p.rewardedVideoHardCurrencyValue = 5;
    p.isRewardedVideoHardCurrencyAvailable = true;
    p.minigameLevelsCompleted = {1, 0, 4, 7};
    CarData& c = g.carDataList.at(1);
    c.itemsCollected = 6;
    c.isReadyToUnlock = true;
    c.currentEngineUpgrades = 3;
    c.currentNitroUpgrades = 2;
    c.wheelSelected = 3;
    c.wheelColor = {eng::Color{0.1f, 0.2f, 0.3f, 1.0f}, eng::Color{1.0f / 3.0f, 0.5f, 0.0f, 0.75f}};
    c.BodyColor = eng::Color{0.9f, 0.05f, 0.123456f, 1.0f};
    c.metallicSlider = 0.7f;
    c.menuShadowSizeOffset = eng::Vector2{1.5f, -0.25f};
    c.MenuShadowYoffset = -0.125f;
    return g;
}

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The save file's bytes are a format that other machines and older
// versions read: the field order, the float texts and the indentation stay
// exactly as the file beside this test holds them, and it reads back whole.
TEST(SaveFileBytes, TheRecordIsWrittenByteForByteAsBeforeAndReadsBack) {
    const GameData record = EveryFieldSet();
    const std::string golden =
        Slurp(std::filesystem::path(BF_SOURCE_DIR) / "tests/game/data/every-field.savefile.json");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(record.ToText(true), golden);
    EXPECT_EQ(record.ToText(false), nlohmann::ordered_json::parse(golden).dump()) << "the cloud's compact form";
    std::string error;
    std::vector<std::string> mismatches;
    const auto read = GameData::FromText(golden, error, mismatches);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(mismatches.empty()) << mismatches.front();
    EXPECT_EQ(*read, record);
}
