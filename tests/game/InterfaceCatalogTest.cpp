#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/action/RebindingPage.h"
#include "game/garage/UiMainMenuManager.h"
#include "game/state/InterfaceLanguage.h"
#include "game/state/ReplayArchive.h"
#include "game/state/ReplaySession.h"
#include "game/state/SceneIndex.h"
#include "GameSceneWorld.h"
#include "StateTestSupport.h"
#include "tests/support/TestFolder.h"

namespace {

bool HasWords(const std::string& text) {
    return std::count_if(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }) >= 2;
}

// Every text the real garage and arena ask the catalog for, hidden windows
// and pages included: the labels' texts and patterns and the words the
// code puts together (control names, a locked car's way to unlock).
class InterfaceCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui = &PrepareGameSceneWorld(world);
        eng::MessageCatalog::ObserveRequests([this](const std::string& text) { Heard(text); });
    }
    void TearDown() override { eng::MessageCatalog::ObserveRequests(nullptr); }
    void Heard(const std::string& text) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (HasWords(line)) shown.insert(line);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) world.Frame(1 / 60.0f);
    }
    // Every label asks for its text again, inactive ones included (a new
    // catalog revision makes them translate anew).
    void Collect() {
        eng::MessageCatalog::SetCurrent(eng::MessageCatalog(eng::MessageCatalog::Current()));
        for (eng::GameObject* root : world.roots())
            for (eng::Text* text : root->GetComponentsInChildren<eng::Text>(true)) (void)text->text();
    }
    void Visit(int scene) {
        world.scenes().LoadSceneNow(scene);
        Run(0.5f);
        Collect();
    }

    // Each text heard that a language's catalog lacks, listed.
    void ExpectEveryTextInEachLanguage() const {
        for (const std::string& code : InterfaceLanguage::Available()) {
            if (code == "en") continue;
            const eng::MessageCatalog catalog = Catalog(code);
            EXPECT_EQ(catalog.language(), code);
            std::string missing;
            for (const std::string& text : shown)
                if (!catalog.Has(text)) missing += "  \"" + text + "\"\n";
            EXPECT_TRUE(missing.empty()) << "missing from " << code << ".json:\n" << missing;
        }
    }
    static eng::MessageCatalog Catalog(const std::string& code);

    TempDataDir dir;
    eng::World world;
    eng::UiSystem* ui = nullptr;
    std::set<std::string> shown;
};

}  // namespace

eng::MessageCatalog InterfaceCatalogTest::Catalog(const std::string& code) {
    std::ifstream in(std::filesystem::path(BF_SOURCE_DIR) / "assets/i18n" / (code + ".json"));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto json = eng::JsonText::Parse(text, 8, error);
    EXPECT_TRUE(json) << code << ": " << error;
    std::vector<std::string> problems;
    eng::MessageCatalog catalog = eng::MessageCatalog::FromJson(json.value_or(eng::JsonText::Json()), problems);
    EXPECT_TRUE(problems.empty()) << code << ": " << problems.front();
    return catalog;
}

// A text missing from a language's catalog would show in English: each is
// listed here, so none ships missing.
TEST_F(InterfaceCatalogTest, EveryTextTheGameShowsIsInEachLanguage) {
    world.AddSystem<eng::InputSystem>();
    Visit(SceneIndex::kGarage);
    Visit(SceneIndex::kActionPhase);
    // The garage again, with that run kept beside a damaged file, and the
    // run played back.
    std::ofstream(ReplayArchive::Folder() + "/run-20000101-000000-000.replay") << "{";
    Visit(SceneIndex::kGarage);
    std::string error;
    ASSERT_TRUE(ReplaySession::Choose(ReplayArchive::List().back(), error)) << error;
    Visit(SceneIndex::kActionPhase);
    ASSERT_TRUE(world.Find("Replay Keys"));
    ASSERT_GT(shown.size(), 40u) << "the walk found the interface";
    ExpectEveryTextInEachLanguage();
}

// The lines the garage says as it is used: the store's refusal for each
// currency short, and each answer of the controls page (a capture, a
// swap, a cancel, the resets and the layouts), with every word in them.
TEST_F(InterfaceCatalogTest, EveryLineTheStoreAndTheControlsPageSayIsInEachLanguage) {
    TestFolder folder{"bf-catalog"};
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    input.bindingOverrides().Load((folder.path() / "input-overrides.json").string());
    Visit(SceneIndex::kGarage);
    UiMainMenuManager* garage = world.FindFirst<UiMainMenuManager>();
    RebindingPage* page = world.FindFirst<RebindingPage>();
    ASSERT_TRUE(garage && page);
    const auto tap = [&](const char* control) {
        input.SetControl(control, 1.0f);
        world.Frame(1 / 60.0f);
        input.SetControl(control, 0.0f);
        world.Frame(1 / 60.0f);
    };
    const auto row = [&](bool keyboard) {
        for (std::size_t i = 0; i < page->rows().size(); ++i)
            if (page->rows()[i].label == "Drive" && page->rows()[i].keyboard == keyboard) return i;
        ADD_FAILURE() << "no Drive row";
        return std::size_t{0};
    };
    const std::size_t drive = row(true), padRow = row(false);
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"coins short", [&] { garage->BuyPuByScAttempt(); }},
        {"gems short", [&] { garage->BuyPuByHcAttempt(); }},
        {"power-ups short", [&] { garage->UpgradeEngineAttempt(); }},
        {"a capture", [&] { page->Select(drive); }},
        {"a new key", [&] { tap("<Keyboard>/k"); }},
        {"a swap",
         [&] {
             page->Select(drive);
             tap("<Keyboard>/h");
         }},
        {"a pad capture", [&] { page->Select(padRow); }},
        {"a cancel", [&] { page->Cancel(); }},
        {"a reset", [&] { page->Reset(drive); }},
        {"a reset of all", [&] { page->ResetAll(); }},
        {"a layout", [&] { page->ApplyClassicPreset(); }},
    };
    for (const auto& step : steps) {
        const std::size_t before = shown.size();
        step.act();
        Run(0.1f);
        Collect();
        EXPECT_GT(shown.size(), before) << step.what << " says something new: " << page->message() << " / "
                                        << (page->rows().empty() ? "" : page->rows()[0].label) << page->rows()[0].fixed;
    }
    ExpectEveryTextInEachLanguage();
}
