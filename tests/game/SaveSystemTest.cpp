/*
 * Checks the ordinary life of the save file: its path, a full round trip, the exact layout of its
 * text, defaults for missing members, and what happens when reading or writing fails. Tests save a
 * record through SaveSystem and look at it again either with LoadGameData or as raw text. A save
 * may still be under way when SaveGameData returns, so tests call Flush before they inspect the
 * disk or the log, while a load right after a save already gives the new record. TempDataDir gives
 * each test a data folder of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/state/InitialRecord.h"
#include "game/state/SaveSystem.h"
#include "StateTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

// A record that exercises every value form with values a careless writer
// gets wrong: floats that need all their digits, negative numbers, lists
// of uneven length.
GameData UnusualRecord() {
    GameData g = InitialRecord::NewPlayer();
    CarData& car = g.carDataList[1];
    car.itemsCollected = -3;
    car.currentEngineUpgrades = 2;
    // One third has no exact decimal form and 2e-7 is usually written with an exponent, so both
    // show whether the text brings back the same float.
    car.wheelColor = {{0.1f, 0.2f, 0.3f, 0.4f}, {1.0f / 3.0f, 2e-7f, 0.999999f, 1}, {0, 0, 0, 0}};
    car.BodyColor = {0.7f, 0.123456789f, 1e-3f, 0.5f};
    car.metallicSlider = 0.3f;
    // 16777217 is 2 to the power 24 plus 1, which a float cannot hold; the member already contains
    // 16777216 before it is saved.
    car.menuShadowSizeOffset = {-0.25f, 16777217.0f};
    car.MenuShadowYoffset = 123456.789f;
    g.progressData.kilometersTraveled = 4321.1234f;
    // The two ends of the int range, to show that neither is clipped nor passes through a type
    // that is too narrow.
    g.progressData.softCurrencyAvailable = 2147483647;
    g.progressData.hardCurrencyAccumulated = -2147483647 - 1;
    g.progressData.actionPhaseHardCurrencyTimeRestore = "23/12/2026 10:25:42";
    g.progressData.isRewardedVideoHardCurrencyAvailable = true;
    g.progressData.minigameLevelsCompleted = {3, 0, 7, 1, 9, 2};
    return g;
}

// Gives the keys in file order, because ordered_json keeps the order of insertion; plain
// nlohmann::json would sort them and hide a wrong order.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Loads without a Flush, so it also relies on a load seeing the save just made.
GameData SaveAndLoad(const GameData& g) {
    SaveSystem::SaveGameData(g);
    auto loaded = SaveSystem::LoadGameData();
    EXPECT_TRUE(loaded.has_value());
    // A failed load is reported above and gives a default record, so the caller's comparisons fail
    // normally instead of reading an empty optional.
    return loaded.value_or(GameData{});
}

}  // namespace

TEST(SaveSystemTest, SavePathIsInTheDataFolder) {
    TempDataDir dir;
    EXPECT_EQ(SaveSystem::savePath(), dir.savefile());
}

TEST(SaveSystemTest, RoundTripKeepsEveryMember) {
    TempDataDir dir;
    const GameData g = UnusualRecord();
    const GameData back = SaveAndLoad(g);
    // Member by member first, so a failure names the member.
    ASSERT_EQ(back.carDataList.size(), g.carDataList.size());
    for (std::size_t i = 0; i < g.carDataList.size(); ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        EXPECT_EQ(back.carDataList[i].wheelColor, g.carDataList[i].wheelColor);
        EXPECT_EQ(back.carDataList[i].BodyColor, g.carDataList[i].BodyColor);
        EXPECT_EQ(back.carDataList[i].menuShadowSizeOffset, g.carDataList[i].menuShadowSizeOffset);
        EXPECT_EQ(back.carDataList[i].MenuShadowYoffset, g.carDataList[i].MenuShadowYoffset);
        EXPECT_EQ(back.carDataList[i], g.carDataList[i]);
    }
    EXPECT_EQ(back.progressData.kilometersTraveled, g.progressData.kilometersTraveled);
    EXPECT_EQ(back.progressData.minigameLevelsCompleted, g.progressData.minigameLevelsCompleted);
    EXPECT_EQ(back.progressData, g.progressData);

    // Floats are written in their shortest exact form, not widened.
    const std::string text = TempDataDir::Read(dir.savefile());
    // The float 0.3f widened to a double would print as 0.30000001192092896. The comma in the
    // searched text makes sure that no digits follow the 3.
    EXPECT_NE(text.find("\"metallicSlider\": 0.3,"), std::string::npos) << text;
}

TEST(SaveSystemTest, EmptyCarListIsAnEmptyArray) {
    TempDataDir dir;
    GameData g;
    const GameData back = SaveAndLoad(g);
    EXPECT_TRUE(back.carDataList.empty());
    // An empty list must still be written as [], not as null or by leaving the key out.
    EXPECT_EQ(Json::parse(TempDataDir::Read(dir.savefile()))["carDataList"], Json::array());
    EXPECT_EQ(back, g);
}

TEST(SaveSystemTest, FileHasEveryKeyInDeclarationOrder) {
    TempDataDir dir;
    SaveSystem::SaveGameData(UnusualRecord());
    SaveSystem::Flush();
    const std::string text = TempDataDir::Read(dir.savefile());
    // Position 0 means that the file starts with exactly this text, which fixes the indentation at
    // four spaces and the line ends at a single newline.
    EXPECT_EQ(text.rfind("{\n    \"carDataList\": [\n", 0), 0u) << "indented form expected";
    const Json file = Json::parse(text);

    EXPECT_EQ(Keys(file), (std::vector<std::string>{"carDataList", "progressData"}));
    // The names are part of the file format, odd spellings and mixed capitals included; correcting
    // one here or in the record would cut existing saves off from their value.
    const std::vector<std::string> carKeys{"itemsCollected",
                                           "unlockItemType",
                                           "itemsToUnlock",
                                           "hcToUnlock",
                                           "isReadyToUnlock",
                                           "isUnlocked",
                                           "initEngineUpgrades",
                                           "currentEngineUpgrades",
                                           "maxEngineUpgrades",
                                           "initNitroUpgrades",
                                           "currentNitroUpgrades",
                                           "maxNitroUpgrades",
                                           "isBodyPaintAvailable",
                                           "iswheelChangeAvailabe",
                                           "isWheelPaintAvailable",
                                           "wheelSelected",
                                           "wheelColor",
                                           "BodyColor",
                                           "metallicSlider",
                                           "menuShadowSizeOffset",
                                           "MenuShadowYoffset"};
    // Holds for every car, so the ones left at a new player's values must also write all their
    // keys.
    for (const Json& car : file["carDataList"]) EXPECT_EQ(Keys(car), carKeys);
    EXPECT_EQ(
        Keys(file["progressData"]),
        (std::vector<std::string>{
            "carSelected", "kilometersTraveled", "powerUpsAvailable", "powerUpsAccumulated", "adsViewed",
            "softCurrencyAvailable", "softCurrencyAccumulated", "hardCurrencyAvailable", "hardCurrencyAccumulated",
            "hardCurrencyCollectedActionPhaseCurrent", "hardCurrencyInActionPhaseMax",
            "actionPhaseHardCurrencyTimeRestore", "softCurrencyFarmingBonus", "rewardedVideoHardCurrencyTimeRestore",
            "rewardedVideoHardCurrencyValue", "isRewardedVideoHardCurrencyAvailable", "minigameLevelsCompleted"}));

    // The second car is the one UnusualRecord fills, so its wheelColor is known to have a first
    // element.
    const Json& car = file["carDataList"][1];
    EXPECT_EQ(Keys(car["BodyColor"]), (std::vector<std::string>{"r", "g", "b", "a"}));
    EXPECT_EQ(Keys(car["wheelColor"][0]), (std::vector<std::string>{"r", "g", "b", "a"}));
    EXPECT_EQ(Keys(car["menuShadowSizeOffset"]), (std::vector<std::string>{"x", "y"}));
    // Looks at the JSON kind, because a flag written as 1 or a count written as 3.0 would pass the
    // key checks above.
    EXPECT_TRUE(car["itemsCollected"].is_number_integer());
    EXPECT_TRUE(car["isUnlocked"].is_boolean());
    EXPECT_TRUE(file["progressData"]["actionPhaseHardCurrencyTimeRestore"].is_string());
}

TEST(SaveSystemTest, MissingMembersKeepDefaultsAndUnknownOnesAreDropped) {
    TempDataDir dir;
    // Members missing, of the wrong kind or unknown, next to a few good ones.
    TempDataDir::Write(dir.savefile(), R"({
        "carDataList": [ { "isUnlocked": true, "wheelSelected": "two", "turbo": 9,
                           "BodyColor": { "r": 0.5 }, "wheelColor": [ {"r": 1}, 7 ] } ],
        "progressData": { "softCurrencyAvailable": 120, "carSelected": 4294967296,
                          "minigameLevelsCompleted": [ 1, "x", 3 ], "legacyCounter": 3 },
        "version": 2 })");
    // The file is usable as a whole, so a record comes back even though several of its members are
    // not.
    auto loaded = SaveSystem::LoadGameData();
    ASSERT_TRUE(loaded);
    const ProgressData& p = loaded->progressData;
    EXPECT_EQ(p.softCurrencyAvailable, 120);
    // 4294967296 is 2 to the power 32, one more than even an unsigned 32-bit integer can hold.
    EXPECT_EQ(p.carSelected, 0) << "a value out of the integer range keeps the default";
    // These members are absent from the text, so the values are those a ProgressData is
    // constructed with.
    EXPECT_EQ(p.hardCurrencyInActionPhaseMax, 5);
    EXPECT_EQ(p.softCurrencyFarmingBonus, 1);
    EXPECT_EQ(p.rewardedVideoHardCurrencyValue, 1);
    EXPECT_FALSE(p.actionPhaseHardCurrencyTimeRestore.empty()) << "stamped at construction";
    // A bad element becomes 0 but keeps its place; dropping it would move the 3 to the level
    // before.
    EXPECT_EQ(p.minigameLevelsCompleted, (std::vector<int>{1, 0, 3}));

    ASSERT_EQ(loaded->carDataList.size(), 1u);
    // Starts from a default car and sets only what the text validly gives. The unreadable
    // wheelSelected therefore stays at its default, the missing colour channels stay 0, and the 7
    // in wheelColor becomes a colour of zeros.
    CarData expected;
    expected.isUnlocked = true;
    expected.BodyColor = {0.5f, 0, 0, 0};
    expected.wheelColor = {{1, 0, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(loaded->carDataList[0], expected);

    // Saving writes only the members the record knows, so the unknown keys vanish from the file at
    // this point and not while loading.
    SaveSystem::SaveGameData(*loaded);
    SaveSystem::Flush();
    const std::string text = TempDataDir::Read(dir.savefile());
    for (const char* unknown : {"turbo", "legacyCounter", "version"})
        EXPECT_EQ(text.find(unknown), std::string::npos) << unknown;
}

TEST(SaveSystemTest, NoFileLogsThePathAndGivesNone) {
    TempDataDir dir;
    eng::LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadGameData());
    // Count is given the whole message and not a part of it, so the wording and the path are both
    // fixed.
    EXPECT_EQ(log.Count("Save file not found in " + dir.savefile()), 1);
}

TEST(SaveSystemTest, EachSaveReplacesTheFileAndIsAnnouncedOnce) {
    TempDataDir dir;
    std::vector<int> announced;
    // The callback holds a reference to the local list and OnLocalSave outlives this test, so it
    // must be unsubscribed before the test returns.
    int id = SaveSystem::OnLocalSave.Subscribe(
        [&](const GameData& g) { announced.push_back(g.progressData.softCurrencyAvailable); });
    GameData first = InitialRecord::NewPlayer();
    first.progressData.softCurrencyAvailable = 10;
    // Has no cars, unlike the first record, so anything left over from the first save would show
    // in the comparison below.
    GameData second;
    second.progressData.softCurrencyAvailable = 20;
    SaveSystem::SaveGameData(first);
    SaveSystem::SaveGameData(second);
    SaveSystem::OnLocalSave.Unsubscribe(id);

    // Checked without a Flush: both announcements, in the order of the saves, are already there
    // when the calls have returned.
    EXPECT_EQ(announced, (std::vector<int>{10, 20}));
    EXPECT_EQ(SaveSystem::LoadGameData(), second);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"savefile.json"}) << "no temporary file is left behind";
}

TEST(SaveSystemTest, SavedBytesAreTheRecordAtTheCall) {
    TempDataDir dir;
    GameData g = InitialRecord::NewPlayer();
    g.progressData.softCurrencyAvailable = 1;
    // The record has to be captured during this call, as the caller is free to change its own
    // object right afterwards.
    SaveSystem::SaveGameData(g);
    // Changed before the writer could have reached the disk.
    g.progressData.softCurrencyAvailable = 2;
    auto loaded = SaveSystem::LoadGameData();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->progressData.softCurrencyAvailable, 1);
}

TEST(SaveSystemTest, UnreadableFileIsSetAsideAndTreatedAsMissing) {
    // Covers an empty file, cut-off objects, bytes that are not UTF-8 and extreme nesting. "[1,
    // 2]" and "42" are valid JSON, but their top level is not an object, so they cannot be a
    // record either.
    const std::vector<std::string> broken{"",   "{",       "{\"carDataList\": [", "[1, 2]",
                                          "42", "garbage", "\xff\xfe{}",          std::string(100000, '[')};
    for (const std::string& text : broken) {
        SCOPED_TRACE(text.substr(0, 20));
        TempDataDir dir;
        TempDataDir::Write(dir.savefile(), text);
        eng::LogCapture log;
        EXPECT_FALSE(SaveSystem::LoadGameData());

        const std::vector<std::string> names = dir.entries();
        // A single entry shows that the file was moved and not copied: the save path itself is
        // free again.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("savefile.json.corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(TempDataDir::Read(dir.file(names[0])), text) << "kept byte for byte";
        // One error only, so the case is not also reported as a missing file.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, eng::LogLevel::Error);
        EXPECT_NE(log.entries()[0].message.find(dir.file(names[0])), std::string::npos) << "names where it went";
    }
}

TEST(SaveSystemTest, FailedWriteKeepsWhatIsThereAndIsReported) {
    TempDataDir dir;
    // A folder where the file should be cannot be replaced by a rename;
    // it is no save file, so none is said to be kept.
    std::filesystem::create_directories(dir.file("savefile.json/keep"));
    // Starts after the folder is prepared, so the capture covers the save and its Flush.
    eng::LogCapture log;
    SaveSystem::SaveGameData(InitialRecord::NewPlayer());
    // The failure is only sure to be logged once the writer has finished, so the log is checked
    // after this.
    SaveSystem::Flush();
    EXPECT_EQ(log.CountContaining("Save failed: cannot replace " + dir.savefile()), 1);
    EXPECT_EQ(log.CountContaining("previous save file"), 0);
    // The inner folder shows that the failed replacement did not empty the one standing in the
    // way.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("savefile.json/keep")));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"savefile.json"}) << "the temporary file is removed";
}

TEST(SaveSystemTest, FailedWriteOverAFileSaysThePreviousOneIsKept) {
    TempDataDir dir;
    // Even as root nothing can be created beside a file of /proc.
    std::filesystem::create_symlink("/proc/version", dir.savefile());
    // The save follows the link and tries to put its temporary file beside the target, in /proc,
    // where it fails before anything is replaced.
    const std::string before = TempDataDir::Read("/proc/version");
    eng::LogCapture log;
    SaveSystem::SaveGameData(InitialRecord::NewPlayer());
    SaveSystem::Flush();
    // The target is a real file, so this message does say that the previous one is kept, unlike in
    // the folder case above.
    EXPECT_EQ(log.CountContaining("Save failed, the previous save file is kept: cannot create a temporary file"), 1);
    EXPECT_EQ(TempDataDir::Read("/proc/version"), before);
}

TEST(SaveSystemTest, NewRecordStampsRestoreMomentsInTheOneWrittenForm) {
    const auto moment = std::chrono::local_days{std::chrono::year{2026} / 12 / 3} + std::chrono::hours{15} +
                        std::chrono::minutes{4} + std::chrono::seconds{5};
    // Fixes the offset at one hour whatever the machine's time zone, which gives the +01:00 in the
    // expected text.
    eng::WallClock::SetZoneForTesting([](std::chrono::sys_seconds) { return std::chrono::hours{1}; });
    eng::WallClock::SetForTesting(moment);
    const eng::Culture& before = eng::Culture::Current();
    // Spanish dates put the day first with slashes, so a stamp that followed the current culture
    // would differ from the expected text. Day 3 and month 12 also make a swapped order visible.
    eng::Culture::SetCurrent(eng::Culture::SpanishSpain());
    // The constructor reads the clock and writes both stamps, so the clock, zone and culture all
    // have to be set before this line.
    ProgressData p;
    // Culture, clock and zone are global, so they are put back before the checks; otherwise later
    // tests in the same process would run with them.
    eng::Culture::SetCurrent(before);
    eng::WallClock::SetForTesting(std::nullopt);
    eng::WallClock::SetZoneForTesting({});
    EXPECT_EQ(p.actionPhaseHardCurrencyTimeRestore, "2026-12-03T15:04:05+01:00");
    EXPECT_EQ(p.rewardedVideoHardCurrencyTimeRestore, "2026-12-03T15:04:05+01:00");
}
