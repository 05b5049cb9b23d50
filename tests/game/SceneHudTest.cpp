#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Paths.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/action/PauseOverlay.h"
#include "game/action/RebindingPage.h"
#include "game/action/SettingsPages.h"
#include "game/camera/CameraSwitcher.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "game/scenes/GameScenes.h"
#include "game/state/InterfaceLanguage.h"
#include "game/state/ReplayArchive.h"
#include "game/state/ReplaySession.h"
#include "game/state/SceneIndex.h"
#include "GameSceneWorld.h"
#include "StateTestSupport.h"

namespace {

// Window sizes the HUD lays out for: the window's first size, full HD,
// 4:3, two small windows and an ultra-wide one.
struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}, {640, 480}, {2560, 1080}};

// The nearest ancestor that paints a panel or a button under the label.
const eng::GameObject* PanelOf(const eng::GameObject& label) {
    for (const eng::Transform* t = label.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<eng::Image>() && t->gameObject().GetComponent<eng::RectTransform>())
            return &t->gameObject();
    return nullptr;
}

// Where the label's one line of text lies across, in window pixels.
std::pair<float, float> TextSpan(const eng::Text& text) {
    const eng::UiLayout layout = eng::RectTransform::LayoutOf(text.gameObject());
    const eng::UiRect box = eng::RectTransform::ScreenBounds(layout);
    const float width = text.preferredWidth() * (box.width / std::max(layout.rect.width, 1.0f));
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const float left = column == 0 ? box.x : column == 1 ? box.center().x - width * 0.5f : box.xMax() - width;
    return {left, left + width};
}

// Every one-line label of the scene fits its own box and the panel it
// sits on, at every window size; a label of the scene's own words, not a
// figure that a refresh puts there, is what it checks.
std::vector<std::string> LabelsThatOverflow(eng::World& world, eng::UiSystem& ui) {
    std::vector<std::string> out;
    for (const Size& size : kSizes) {
        ui.SetScreenSize(size.width, size.height);
        for (eng::Text* text : world.FindAll<eng::Text>()) {
            if (!text->gameObject().activeInHierarchy() || text->wrap || text->text().empty()) continue;
            const eng::UiLayout layout = eng::RectTransform::LayoutOf(text->gameObject());
            const std::string where = text->gameObject().name() + " \"" + text->text() + "\" at " +
                                      std::to_string(size.width) + "x" + std::to_string(size.height);
            if (text->preferredWidth() > layout.rect.width + 1.0f) out.push_back(where + ": wider than its box");
            const eng::GameObject* panel = PanelOf(text->gameObject());
            if (!panel) continue;
            const eng::UiRect bounds = eng::RectTransform::ScreenBounds(eng::RectTransform::LayoutOf(*panel));
            // A label placed beside its panel (a count-up's "+N") is not on it.
            if (!bounds.Contains(eng::RectTransform::ScreenBounds(layout).center())) continue;
            const auto [left, right] = TextSpan(*text);
            if (left < bounds.x - 1.0f || right > bounds.xMax() + 1.0f)
                out.push_back(where + ": out of its panel " + panel->name());
        }
    }
    return out;
}

// The interface scales the accessibility page offers.
constexpr float kScales[] = {1.0f, 1.25f, 1.5f};

bool Seen(const eng::GameObject& object) {
    return object.activeInHierarchy() && eng::CanvasGroup::EffectiveAlpha(object) > 0.01f;
}

bool InControl(const eng::GameObject& object) {
    for (const eng::Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<eng::Selectable>()) return true;
    return false;
}

// What a player reads or presses on a screen: its visible controls, and
// its labels outside them by the letters they cover.
struct Item {
    std::string name;
    eng::UiRect box;
};

std::vector<Item> ItemsOf(const eng::GameObject& screen) {
    std::vector<Item> out;
    for (eng::Selectable* control : screen.GetComponentsInChildren<eng::Selectable>())
        if (Seen(control->gameObject()) && (!control->target() || control->target()->visibleAlpha() > 0.01f))
            out.push_back({control->gameObject().name(),
                           eng::RectTransform::ScreenBounds(eng::RectTransform::LayoutOf(control->gameObject()))});
    for (eng::Text* text : screen.GetComponentsInChildren<eng::Text>()) {
        if (!Seen(text->gameObject()) || text->text().empty() || text->color().a < 0.01f ||
            InControl(text->gameObject()))
            continue;
        const eng::UiLayout layout = eng::RectTransform::LayoutOf(text->gameObject());
        const eng::UiRect box = eng::RectTransform::ScreenBounds(layout);
        const auto [left, right] = TextSpan(*text);
        const float scale = box.height / std::max(layout.rect.height, 1.0f);
        const float height = std::min(text->preferredHeight() * scale, box.height);
        const int row = static_cast<int>(text->alignment) / 3;  // upper, middle, lower
        const float top = row == 0 ? box.y : row == 1 ? box.center().y - height * 0.5f : box.yMax() - height;
        out.push_back({text->gameObject().name() + " \"" + text->text() + "\"", {left, top, right - left, height}});
    }
    return out;
}

// Every pair of items of the shown screens that run into each other, and
// every item out of the window, at every interface scale and window size.
std::vector<std::string> Overlaps(eng::World& world, eng::UiSystem& ui,
                                  const std::vector<const eng::GameObject*>& screens) {
    std::vector<std::string> out;
    for (const float scale : kScales)
        for (const Size& size : kSizes) {
            eng::UiSystem::SetInterfaceScale(scale);
            ui.SetScreenSize(size.width, size.height);
            // The groups settle in the frame's late update.
            world.Frame(1 / 60.0f);
            std::vector<Item> items;
            for (const eng::GameObject* screen : screens) {
                const std::vector<Item> more = ItemsOf(*screen);
                items.insert(items.end(), more.begin(), more.end());
            }
            const std::string at = " at " + std::to_string(static_cast<int>(scale * 100)) + "% " +
                                   std::to_string(size.width) + "x" + std::to_string(size.height);
            const eng::UiRect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
            for (std::size_t i = 0; i < items.size(); ++i) {
                const eng::UiRect& a = items[i].box;
                if (a.x < -1 || a.y < -1 || a.xMax() > window.xMax() + 1 || a.yMax() > window.yMax() + 1)
                    out.push_back(items[i].name + " leaves the window" + at);
                for (std::size_t j = i + 1; j < items.size(); ++j) {
                    const eng::UiRect meet = eng::UiRect::Intersect(a, items[j].box);
                    if (meet.width > 1.0f && meet.height > 1.0f)
                        out.push_back(items[i].name + " runs into " + items[j].name + at);
                }
            }
        }
    eng::UiSystem::SetInterfaceScale(1.0f);
    return out;
}

// The garage and the arena as the game builds them, with their HUDs.
class SceneHudTest : public ::testing::Test {
protected:
    void SetUp() override { ui = &PrepareGameSceneWorld(world); }
    void Load(int scene) {
        world.scenes().LoadSceneNow(scene);
        // The buttons' entrances slide in first.
        for (int i = 0; i < 90; ++i) world.Frame(1 / 60.0f);
    }

    TempDataDir dir;
    eng::World world;
    eng::UiSystem* ui = nullptr;
};

// The same in each language of the interface, chosen before the scene is
// built, as a start does.
class SceneHudLanguageTest : public SceneHudTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        eng::Paths::SetAssetsDir(BF_SOURCE_DIR "/assets");
        ASSERT_EQ(InterfaceLanguage::Apply(GetParam()), GetParam());
        SceneHudTest::SetUp();
    }
    void TearDown() override {
        eng::UiSystem::SetInterfaceScale(1.0f);
        InterfaceLanguage::Apply("en");
        eng::Culture::SetCurrent(eng::Culture::FromEnvironment());
        eng::Paths::SetAssetsDir("");
    }
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Languages, SceneHudLanguageTest, ::testing::ValuesIn(InterfaceLanguage::Available()),
                         [](const auto& info) { return info.param; });

// Every window of the garage: the main one, style, upgrades, settings with
// its controls and bloom pages, and the store.
TEST_P(SceneHudLanguageTest, EveryGarageLabelFitsItsPanelAtEverySize) {
    Load(SceneIndex::kGarage);
    for (const char* name : {"PlayButton", "BuyPuByScAttempt", "ApplyBodyColour", "Rebind0"})
        ASSERT_TRUE(world.Find(name)) << name << " is among the labels measured";
    for (const std::string& overflow : LabelsThatOverflow(world, *ui)) ADD_FAILURE() << overflow;
}

// The pause menu and its pages, the controls card and the rest of the HUD.
TEST_P(SceneHudLanguageTest, EveryArenaLabelFitsItsPanelAtEverySize) {
    Load(SceneIndex::kActionPhase);
    for (const char* name : {"ResumeButton", "PauseControlsButton", "Rebind0", "ControlsHintText"})
        ASSERT_TRUE(world.Find(name)) << name << " is among the labels measured";
    for (const std::string& overflow : LabelsThatOverflow(world, *ui)) ADD_FAILURE() << overflow;
}

// Each window of the garage under its top bar, and each page of the
// settings window, as a player opens them.
TEST_P(SceneHudLanguageTest, EveryGarageScreenLaysOutWithoutOverlapAtEveryScaleAndSize) {
    Load(SceneIndex::kGarage);
    UIGarageWindowsFlow* flow = world.FindFirst<UIGarageWindowsFlow>();
    SettingsPages* pages = world.FindFirst<SettingsPages>();
    const eng::GameObject* canvas = world.Find("Garage Canvas");
    ASSERT_TRUE(flow && pages && canvas);
    auto check = [&](const std::string& screen) {
        for (int i = 0; i < 60; ++i) world.Frame(1 / 60.0f);
        for (const std::string& overlap : Overlaps(world, *ui, {canvas})) ADD_FAILURE() << screen << ": " << overlap;
    };
    for (int window : {0, 1, 2, 4, 6, 3}) {
        flow->SwitchCanvasGroup(window);
        check("window " + std::to_string(window));
    }
    for (int page = 1; page < static_cast<int>(pages->pages.size()); ++page) {
        pages->Open(page);
        check("settings page " + std::to_string(page));
    }
}

// The HUD with the first start's controls card and hint line, then the
// pause menu and each of its pages.
TEST_P(SceneHudLanguageTest, EveryArenaScreenLaysOutWithoutOverlapAtEveryScaleAndSize) {
    Load(SceneIndex::kActionPhase);
    const eng::GameObject* hud = world.Find("HUD Canvas");
    const eng::GameObject* overlay = world.Find("Pause Overlay");
    PauseOverlay* pause = world.FindFirst<PauseOverlay>();
    ASSERT_TRUE(hud && overlay && pause && pause->pages);
    ASSERT_TRUE(Seen(*world.Find("ControlsHintText"))) << "a new player sees the hint line";
    for (const std::string& overlap : Overlaps(world, *ui, {hud})) ADD_FAILURE() << "HUD: " << overlap;
    // Every panel at once, as in a coin series during a minigame, once the
    // card is put away.
    world.Find("ControlsCardPanel")->GetComponent<eng::CanvasGroup>()->SetAlpha(0.0f);
    for (const char* panel : {"CurrencyPanel", "FarmingPanel", "HardCurrencyPanel", "CarPartPanel", "MinigamePanel"})
        world.Find(panel)->GetComponent<eng::CanvasGroup>()->SetAlpha(1.0f);
    for (const std::string& overlap : Overlaps(world, *ui, {hud})) ADD_FAILURE() << "HUD panels: " << overlap;
    pause->Pause();
    for (int page = 0; page < static_cast<int>(pause->pages->pages.size()); ++page) {
        if (page > 0) pause->pages->Open(page);
        for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
        for (const std::string& overlap : Overlaps(world, *ui, {overlay}))
            ADD_FAILURE() << "pause page " << page << ": " << overlap;
    }
}

// A change of language on the pause menu's settings page rewrites at once
// what code put together from translated words: the controls card's
// columns and hint, and the controls page's rows and its last answer.
TEST_F(SceneHudTest, AChangeOfLanguageRewritesTheCardAndTheControlsPageAtOnce) {
    eng::Paths::SetAssetsDir(BF_SOURCE_DIR "/assets");
    Load(SceneIndex::kActionPhase);
    RebindingPage* page = world.FindFirst<RebindingPage>();
    ASSERT_TRUE(page);
    page->Cancel();
    std::size_t drive = 0;
    while (drive < page->rows().size() && page->rows()[drive].label != "Drive") ++drive;
    const std::string row = "Rebind" + std::to_string(drive);
    const auto text = [&](const std::string& name) {
        return world.Find(name)->GetComponentInChildren<eng::Text>()->text();
    };
    const std::string names[] = {"ControlsActions", "ControlsPad", "ControlsHintText", "Status", row};
    std::vector<std::string> english;
    for (const std::string& name : names) english.push_back(text(name));
    InterfaceLanguage::Apply("es");
    world.Frame(1 / 60.0f);
    EXPECT_NE(text("ControlsActions").find("Acelerar"), std::string::npos) << text("ControlsActions");
    EXPECT_NE(text("ControlsPad").find("Gatillo der."), std::string::npos) << text("ControlsPad");
    EXPECT_EQ(text("Status"), "Sin cambios");
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_NE(text(names[i]), english[i]) << names[i];
    InterfaceLanguage::Apply("en");
    eng::Culture::SetCurrent(eng::Culture::FromEnvironment());
    world.Frame(1 / 60.0f);
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(text(names[i]), english[i]) << names[i];
    eng::Paths::SetAssetsDir("");
}

// The REPLAYS window with a kept run and a damaged file beside it, then
// the strip over that run played back.
TEST_P(SceneHudLanguageTest, EveryReplayLabelFitsItsPanelAtEverySize) {
    world.AddSystem<eng::InputSystem>();
    Load(SceneIndex::kActionPhase);
    Load(SceneIndex::kGarage);  // the run is kept as the arena goes
    const std::vector<std::string> kept = ReplayArchive::List();
    ASSERT_EQ(kept.size(), 1u);
    std::ofstream(ReplayArchive::Folder() + "/run-20000101-000000-000.replay") << "{";
    Load(SceneIndex::kGarage);
    ui->ClickByName("Window4");
    for (int i = 0; i < 60; ++i) world.Frame(1 / 60.0f);
    for (const char* name : {"PlayReplay0", "DamagedReplay1"}) ASSERT_TRUE(world.Find(name)) << name;
    for (const std::string& overflow : LabelsThatOverflow(world, *ui)) ADD_FAILURE() << overflow;
    std::string error;
    ASSERT_TRUE(ReplaySession::Choose(kept[0], error)) << error;
    Load(SceneIndex::kActionPhase);
    ASSERT_TRUE(world.Find("Replay Keys"));
    for (const std::string& overflow : LabelsThatOverflow(world, *ui)) ADD_FAILURE() << overflow;
}

// The arena's camera button answers C and the pad's right stick press
// alike.
TEST_F(SceneHudTest, TheCameraSwitchesOnCAndOnTheRightStickPress) {
    auto& input = world.AddSystem<eng::InputSystem>();
    Load(SceneIndex::kActionPhase);
    CameraSwitcher* cameras = world.FindFirst<CameraSwitcher>();
    ASSERT_TRUE(cameras);
    for (const char* control : {"<Keyboard>/c", "<Gamepad>/rightStickPress"}) {
        const int before = cameras->currentCameraIndex;
        input.SetControl(control, 1.0f);
        world.Frame(1 / 60.0f);
        input.SetControl(control, 0.0f);
        world.Frame(1 / 60.0f);
        EXPECT_NE(cameras->currentCameraIndex, before) << control;
    }
}
