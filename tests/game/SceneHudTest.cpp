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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/CameraSwitcher.h"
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
