/*
 * Feeds the save system files that are damaged, mistyped, not files at all or reached through a
 * link, and checks what is loaded, logged and left on disk. Each case gets its own temporary data
 * folder, puts something at the save path and calls LoadGameData. A file that cannot be used as a
 * whole gives no record and is moved aside; one with a few bad members still loads, with a copy
 * kept. Most cases then save again, to show that the path still works afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/state/InitialRecord.h"
#include "game/state/SaveSystem.h"
#include "StateTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

// The save of a new player with one member replaced by `value` (a JSON text).
std::string WithMember(const std::string& object, const std::string& key, const std::string& value) {
    // Starts from a complete, valid save, so the replaced member is the only thing loading can
    // object to.
    Json file = Json::parse(InitialRecord::NewPlayer().ToText(true));
    // An object name other than the two known ones, such as the empty one in the table, selects
    // the top level of the file.
    Json& owner = object == "progressData" ? file["progressData"] : object == "car0" ? file["carDataList"][0] : file;
    // Parsing the value keeps its JSON kind: 250.0 becomes a number, while "1000" with its quotes
    // becomes a string.
    owner[key] = Json::parse(value);
    return file.dump(4);
}

// Matches on the prefix only, because the rest of an aside file's name is not fixed here.
std::vector<std::string> AsideNames(const TempDataDir& dir) {
    std::vector<std::string> names;
    for (const std::string& name : dir.entries())
        if (name.rfind("savefile.json.corrupt-", 0) == 0) names.push_back(name);
    return names;
}

}  // namespace

TEST(SaveFileFaultsTest, AnAbsurdlyDeepFileIsKeptAsideAndTheGameStarts) {
    TempDataDir dir;
    // The brackets are balanced, so the text is valid JSON and only its depth of 100000 can be the
    // reason to refuse it.
    const std::string deep = R"({"carDataList": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    TempDataDir::Write(dir.savefile(), deep);
    eng::LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadGameData());
    const auto aside = AsideNames(dir);
    ASSERT_EQ(aside.size(), 1u);
    // The whole text must survive under the new name, so nothing the player had is lost by the
    // refusal.
    EXPECT_EQ(TempDataDir::Read(dir.file(aside[0])), deep);
    EXPECT_EQ(log.CountContaining("is unusable (it is nested deeper than 32 levels)"), 1);
}

// Each member, a value of another form or kind, and what is read.
TEST(SaveFileFaultsTest, MembersOfAnotherKindAreReadOrKeptWithACopy) {
    struct Case {
        std::string object, key, value;
        int coins;           // softCurrencyAvailable read
        std::string warned;  // the member named in a warning; empty: none, and no copy
    };
    // A number is accepted when it has an exact int value, even if written as 250.0, 1e3 or a
    // quoted "1000". 250.5 has a fraction and 3e9 exceeds 2147483647, so both leave the coins at
    // 0. 1e300 is beyond the range of a float. The lowest int is spelled -2147483647 - 1 because
    // 2147483648 does not fit an int before the minus is applied.
    const Case cases[] = {
        {"progressData", "softCurrencyAvailable", "250.0", 250, ""},
        {"progressData", "softCurrencyAvailable", "1e3", 1000, ""},
        {"progressData", "softCurrencyAvailable", R"("1000")", 1000, ""},
        {"progressData", "softCurrencyAvailable", "-2147483648.0", -2147483647 - 1, ""},
        {"progressData", "softCurrencyAvailable", "250.5", 0, "progressData.softCurrencyAvailable"},
        {"progressData", "softCurrencyAvailable", "3e9", 0, "progressData.softCurrencyAvailable"},
        {"progressData", "softCurrencyAvailable", R"("lots")", 0, "progressData.softCurrencyAvailable"},
        {"progressData", "softCurrencyAvailable", "true", 0, "progressData.softCurrencyAvailable"},
        {"progressData", "kilometersTraveled", "1e300", 0, "progressData.kilometersTraveled"},
        {"progressData", "minigameLevelsCompleted", R"([1, null, 2])", 0, "progressData.minigameLevelsCompleted[1]"},
        {"", "progressData", "[]", 0, "progressData"},
        {"", "progressData", "null", 0, "progressData"},
        {"", "carDataList", "{}", 0, "carDataList"},
        {"car0", "isUnlocked", "1", 0, "carDataList[0].isUnlocked"},
        {"car0", "wheelColor", R"([{"r": 1}, 7])", 0, "carDataList[0].wheelColor[1]"},
        {"car0", "BodyColor", R"({"r": "red"})", 0, "carDataList[0].BodyColor.r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.value);
        // A fresh folder for each case, so an aside copy from one case is not counted in the next.
        TempDataDir dir;
        const std::string text = WithMember(c.object, c.key, c.value);
        TempDataDir::Write(dir.savefile(), text);
        eng::LogCapture log;
        const auto loaded = SaveSystem::LoadGameData();
        ASSERT_TRUE(loaded);
        // Cases that damage another member expect 0 here, the new player's coins.
        EXPECT_EQ(loaded->progressData.softCurrencyAvailable, c.coins);
        const auto aside = AsideNames(dir);
        if (c.warned.empty()) {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(log.entries().empty()) << log.entries()[0].message;
            continue;
        }
        // The space after the name stops a shorter path from matching a longer one: "progressData
        // " is not found in "progressData.softCurrencyAvailable ".
        EXPECT_EQ(log.CountContaining("Save file member " + c.warned + " "), 1);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempDataDir::Read(dir.file(aside[0])), text) << "the copy is byte for byte";
        EXPECT_EQ(TempDataDir::Read(dir.savefile()), text) << "the file itself waits for the next save";
        // The next save replaces the file; the copy stays.
        SaveSystem::SaveGameData(*loaded);
        // Waits for the write to end; before that the check below would not show what the save did
        // to the copy.
        SaveSystem::Flush();
        EXPECT_EQ(TempDataDir::Read(dir.file(aside[0])), text);
    }
}

// What stands where the save file should be, and how loading reports it.
TEST(SaveFileFaultsTest, SomethingOtherThanAFileIsMovedAsideAndNamed) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so each takes the path
        // as its argument.
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "(it is a named pipe)"},
        {"folder", [](const std::string& p) { std::filesystem::create_directories(p + "/inside"); },
         "(it is a folder)"},
        {"link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "(it is a device)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        c.make(dir.savefile());
        eng::LogCapture log;
        // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never
        // reaches an end, so loading has to find out the kind before it reads.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(SaveSystem::LoadGameData());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "no waiting for a writer";
        EXPECT_EQ(log.CountContaining(c.reason), 1);
        // The reason must be what stands there, not a parse error from having read it as text.
        EXPECT_EQ(log.CountContaining("not valid JSON"), 0);
        EXPECT_EQ(AsideNames(dir).size(), 1u);
        EXPECT_TRUE(std::filesystem::exists("/dev/zero")) << "what a link names is never moved";
        // The place is free again for a save.
        SaveSystem::SaveGameData(InitialRecord::NewPlayer());
        // No Flush in between: a load straight after a save must already give the saved record.
        EXPECT_EQ(SaveSystem::LoadGameData(), InitialRecord::NewPlayer());
    }
}

TEST(SaveFileFaultsTest, ALinkedSaveFileStaysALink) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.file("synced"));
    // A relative link target is resolved from the link's own folder, so this leads into synced
    // inside the data folder.
    std::filesystem::create_symlink("synced/boostfield.json", dir.savefile());
    eng::LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadGameData()) << "the link names no file yet";
    GameData g = InitialRecord::NewPlayer();
    // The first save creates the link's target and the second replaces it; the link has to survive
    // both.
    for (int coins : {10, 20}) {
        g.progressData.softCurrencyAvailable = coins;
        SaveSystem::SaveGameData(g);
        SaveSystem::Flush();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir.savefile()));
    EXPECT_EQ(TempDataDir::Read(dir.file("synced/boostfield.json")), g.ToText(true));
    EXPECT_EQ(SaveSystem::LoadGameData(), g);
    // The one entry allowed comes from the first load, which found no file; the saves and the last
    // load add none.
    EXPECT_TRUE(log.entries().size() == 1 && log.entries()[0].level == eng::LogLevel::Info);
}

TEST(SaveFileFaultsTest, ABrokenLinkedFileIsKeptAsideBesideItsTarget) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.file("synced"));
    TempDataDir::Write(dir.file("synced/boostfield.json"), "{ broken");
    // The target is an absolute path here, where the test above uses a relative one.
    std::filesystem::create_symlink(dir.file("synced/boostfield.json"), dir.savefile());
    EXPECT_FALSE(SaveSystem::LoadGameData());
    SaveSystem::SaveGameData(InitialRecord::NewPlayer());
    SaveSystem::Flush();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.savefile())) << "the link still leads into the synced folder";
    int kept = 0;
    // Searches the target's folder, since the aside file takes the target's name and not that of
    // the link.
    for (const auto& e : std::filesystem::directory_iterator(dir.file("synced")))
        kept += e.path().filename().string().rfind("boostfield.json.corrupt-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(SaveSystem::LoadGameData(), InitialRecord::NewPlayer());
}
