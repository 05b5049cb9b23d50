/*
 * Checks that settings written by one store come back from the JSON file on disk, and what a store
 * does with files it can use only in part or not at all. The fixture gives a test an empty
 * temporary folder and one file path in it. The file is written by hand or by a store, and the
 * result is judged by getters, folder listing, raw bytes and captured log lines. A Set call need
 * not have reached the disk when it returns, so tests flush or destroy the store before they look
 * there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

using eng::SettingsStore;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The order of a directory listing is unspecified, so callers compare only lists of one name or
// none.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // The folder carries the test's name, so different tests can run at once in separate
    // processes. Removing it first clears what an aborted run left.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("bf-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string file() const { return (folder_ / "settings.json").string(); }
    void WriteFile(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::filesystem::path folder_;
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesSetComeBackFromTheFile) {
    {
        SettingsStore store(file());
        store.SetString("quality", "low");
        store.SetString("cloud", "https://dav.example.org/saves/");
        store.SetInt("display", 2);
        store.SetNumber("masterVolume", 0.35);
        store.SetBool("fullscreen", true);
    }  // destruction waits for the file
    // A second store can know the values only from disk. Each default below differs from the value
    // stored, so a lost key fails the test.
    SettingsStore back(file());
    EXPECT_EQ(back.GetString("quality", "high"), "low");
    EXPECT_EQ(back.GetString("cloud", ""), "https://dav.example.org/saves/");
    EXPECT_EQ(back.GetInt("display", 0), 2);
    EXPECT_DOUBLE_EQ(back.GetNumber("masterVolume", 1.0), 0.35);
    EXPECT_TRUE(back.GetBool("fullscreen", false));
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"settings.json"}) << "no temporary file is left";
}

// Each file's content, and what the getters give for it.
TEST_F(SettingsStoreTest, ReadsWhatItCanAndDefaultsTheRest) {
    struct Case {
        const char* name;
        std::string text;
        std::string quality;  // GetString("quality", "high")
        int display;          // GetInt("display", 1)
        double volume;        // GetNumber("masterVolume", 1)
        bool keptAside;
    };
    // 3.0 counts as the int 3, while 2.5 and 1e12 give the default without making the file
    // unusable. The text without its closing brace is rejected whole: its "quality" is not
    // rescued. The deep case is 200,000 balanced brackets, which must be turned down without
    // exhausting the stack.
    const Case cases[] = {
        {"no file", "", "high", 1, 1.0, false},
        {"partial", R"({"quality":"low"})", "low", 1, 1.0, false},
        {"empty object", "{}", "high", 1, 1.0, false},
        {"whole numbers in other forms", R"({"display":3.0,"masterVolume":1e-1})", "high", 3, 0.1, false},
        {"wrong kinds", R"({"quality":7,"display":"2","masterVolume":true})", "high", 1, 1.0, false},
        {"a fraction is no int", R"({"display":2.5})", "high", 1, 1.0, false},
        {"out of the int range", R"({"display":1e12})", "high", 1, 1.0, false},
        {"not JSON", R"({"quality":"low")", "high", 1, 1.0, true},
        {"not an object", R"(["quality","low"])", "high", 1, 1.0, true},
        {"absurdly deep", std::string(100000, '[') + std::string(100000, ']'), "high", 1, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Writing the empty text would make an empty file, which is a different case from no file.
        if (std::string(c.name) != "no file") WriteFile(c.text);
        eng::LogCapture log;
        SettingsStore store(file());
        EXPECT_EQ(store.GetString("quality", "high"), c.quality);
        EXPECT_EQ(store.GetInt("display", 1), c.display);
        EXPECT_DOUBLE_EQ(store.GetNumber("masterVolume", 1.0), c.volume);
        const auto names = Names(folder_);
        if (c.keptAside) {
            // A single name means the bad file was moved, not copied. This must stop the test on
            // failure, since an empty list has no names[0].
            ASSERT_EQ(names.size(), 1u);
            EXPECT_EQ(names[0].rfind("settings.json.corrupt-", 0), 0u) << names[0];
            EXPECT_EQ(Read(folder_ / names[0]), c.text) << "kept byte for byte";
            EXPECT_EQ(log.CountContaining("is unusable"), 1);
        } else {
            EXPECT_EQ(log.CountContaining("is unusable"), 0);
        }
    }
}

TEST_F(SettingsStoreTest, UnknownKeysAndTheirOrderSurviveASet) {
    WriteFile(R"({"fromANewerBuild":{"deep":[1,2,3]},"quality":"high","zeta":"z"})");
    {
        SettingsStore store(file());
        store.SetString("quality", "low");
        store.SetBool("vsync", false);
    }
    // The ordered type keeps keys as the file has them; the plain json type would sort them and
    // hide a reordering. A replaced key stays in its place, a new one goes last.
    const auto json = nlohmann::ordered_json::parse(Read(file()));
    EXPECT_EQ(json.dump(), R"({"fromANewerBuild":{"deep":[1,2,3]},"quality":"low","zeta":"z","vsync":false})");
}

TEST_F(SettingsStoreTest, AWrongKindWarnsOncePerKey) {
    WriteFile(R"({"quality":7})");
    SettingsStore store(file());
    // Capturing starts after the store is built, so the one warning counted comes from the three
    // reads.
    eng::LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store.GetString("quality", "high"), "high");
    EXPECT_EQ(log.CountContaining("\"quality\" is not a text"), 1);
}

TEST_F(SettingsStoreTest, AFolderInThePlaceOfTheFileIsKeptAside) {
    std::filesystem::create_directories(folder_ / "settings.json" / "inside");
    eng::LogCapture log;
    SettingsStore store(file());
    EXPECT_EQ(store.GetString("quality", "high"), "high");
    EXPECT_EQ(log.CountContaining("(it is a folder)"), 1);
    store.SetString("quality", "low");
    // The first store is still alive when the second one reads the file, so its destructor cannot
    // be relied on to finish the write.
    store.Flush();
    EXPECT_EQ(SettingsStore(file()).GetString("quality", "high"), "low");
}

TEST_F(SettingsStoreTest, WithoutAPathNothingIsWritten) {
    SettingsStore store;
    store.SetString("quality", "low");
    store.Flush();
    EXPECT_EQ(store.GetString("quality", "high"), "low");
    EXPECT_TRUE(Names(folder_).empty());
}

// A file that holds the cloud password is readable by its owner alone,
// whatever backend the game uses and however the file came to be: one
// the game makes, one it finds open to all, and the copy it keeps of one
// it cannot read.
TEST_F(SettingsStoreTest, AFileHoldingThePasswordIsPrivateAndSoAreItsCorruptCopies) {
    // Masking leaves only the permission bits, at most 0777, so the 07777 returned when stat fails
    // can equal no real mode and a missing file fails the check.
    const auto mode = [](const std::filesystem::path& f) {
        struct stat info {};
        return ::stat(f.c_str(), &info) == 0 ? info.st_mode & 0777 : 07777;
    };
    {
        SettingsStore made(file());
        made.SetString("cloudPassword", "hunter2");
        made.Flush();
        EXPECT_EQ(mode(file()), 0600u) << "a new file";
    }
    // Writing over the existing file would keep its 0600 mode. A fresh file with an explicit chmod
    // starts at 0644 whatever the umask, so a private mode afterwards is the store's doing.
    std::filesystem::remove(file());
    WriteFile("{\"cloud\":\"off\",\"cloudPassword\":\"hunter2\"}");
    ::chmod(file().c_str(), 0644);
    {
        eng::LogCapture log;
        SettingsStore found(file());
        EXPECT_EQ(mode(file()), 0600u) << "a file read with the folder backend";
        EXPECT_EQ(log.CountContaining("it is now private to you (mode 0600)"), 1);
        EXPECT_EQ(log.CountContaining("hunter2"), 0);
    }
    std::filesystem::remove(file());
    WriteFile("{\"cloudPassword\":\"hunter2\", broken");
    ::chmod(file().c_str(), 0644);
    SettingsStore corrupt(file());
    const std::vector<std::string> names = Names(folder_);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(mode(folder_ / names[0]), 0600u) << names[0];
}
