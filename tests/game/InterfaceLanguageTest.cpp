/*
 * Checks how the interface language is picked and what applying it changes: the message catalog
 * that Tr reads and the culture that formats numbers. Both outlive a single test, as does the
 * assets folder, so tests point them where they need and the fixture resets them afterwards.
 * Catalogs come either from the source tree's assets or from a scratch folder where the test
 * writes a broken file itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/MessageCatalog.h"
#include "engine/platform/Paths.h"
#include "game/state/InterfaceLanguage.h"

namespace fs = std::filesystem;

namespace {

class InterfaceLanguageTest : public ::testing::Test {
protected:
    // The culture is restored after the language, because applying a language can change the
    // culture too and would otherwise have the last word.
    void TearDown() override {
        InterfaceLanguage::Apply("en");
        eng::Culture::SetCurrent(eng::Culture::FromEnvironment());
        eng::Paths::SetAssetsDir("");
        fs::remove_all(scratch);
    }
    // The process id keeps test processes running side by side out of each other's folder. Only
    // one test creates it; remove_all accepts a path that does not exist.
    fs::path scratch = fs::temp_directory_path() / ("bf-language-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(InterfaceLanguageTest, TheStoredChoiceWinsOverTheEnvironment) {
    // The environment is passed in as a lookup function, so the real variables play no part.
    const auto spanishLocale = [](const char* name) -> const char* {
        return std::string(name) == "LANG" ? "es_ES.UTF-8" : nullptr;
    };
    EXPECT_EQ(InterfaceLanguage::Choose("", spanishLocale), "es");
    EXPECT_EQ(InterfaceLanguage::Choose("en", spanishLocale), "en");
    EXPECT_EQ(InterfaceLanguage::Choose("klingon", spanishLocale), "es") << "an unknown choice is ignored";
    EXPECT_EQ(InterfaceLanguage::Choose("es", [](const char*) -> const char* { return nullptr; }), "es");
}

TEST_F(InterfaceLanguageTest, SpanishBringsItsWordsAndItsNumbers) {
    eng::Paths::SetAssetsDir(BF_SOURCE_DIR "/assets");
    // From the invariant culture 0.8 would print as "0.80", so the comma below proves that Apply
    // changed the culture.
    eng::Culture::SetCurrent(eng::Culture::Invariant());
    ASSERT_EQ(InterfaceLanguage::Apply("es"), "es");
    EXPECT_EQ(eng::MessageCatalog::Tr("PLAY"), "JUGAR");
    EXPECT_EQ(eng::Culture::Current().FormatFixed(0.8, 2), "0,80");
    InterfaceLanguage::Apply("en");
    EXPECT_EQ(eng::MessageCatalog::Tr("PLAY"), "PLAY");
}

// A catalog that cannot be read leaves the interface in English and says
// which file and why.
TEST_F(InterfaceLanguageTest, AMissingOrBrokenCatalogIsReportedAndEnglishIsUsed) {
    fs::create_directories(scratch / "i18n");
    eng::Paths::SetAssetsDir(scratch.string());
    // Each key is the file's contents, except "missing", which means no file is written and so no
    // parse reason is expected.
    const std::map<std::string, std::string> cases{{"missing", ""}, {"{\"messages\": [", "not valid JSON"}};
    for (const auto& [contents, reason] : cases) {
        SCOPED_TRACE(contents);
        fs::remove(scratch / "i18n" / "es.json");
        if (contents != "missing") std::ofstream(scratch / "i18n" / "es.json") << contents;
        eng::LogCapture log;
        EXPECT_EQ(InterfaceLanguage::Apply("es"), "en");
        EXPECT_EQ(eng::MessageCatalog::Tr("PLAY"), "PLAY");
        EXPECT_EQ(
            log.CountContaining("Interface language es not loaded from " + (scratch / "i18n" / "es.json").string()), 1);
        if (!reason.empty()) {
            EXPECT_EQ(log.CountContaining(reason), 1);
        }
    }
}
