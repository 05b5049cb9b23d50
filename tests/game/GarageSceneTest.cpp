/*
 * Runs the game's real garage scene headless and checks what a player gets from it: purchases,
 * paint, settings, language and focus. A test presses buttons by object name, runs frames until a
 * window switch has faded through, and then reads the labels, the active window, the clips playing
 * or the data controller's record. The settings store, language, culture and assets directory are
 * reached through static calls and outlast one world, so the tests that change them put them back.
 * A separate test builds the car and wheel models without the garage.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Bloom.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/action/RebindingPage.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/garage/ApplyColor.h"
#include "game/garage/GarageCameraController.h"
#include "game/garage/PaintMaterials.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "game/scenes/CarModels.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/WheelModels.h"
#include "game/state/DataController.h"
#include "game/state/InterfaceLanguage.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/ControlLuces.h"
#include "GameSceneWorld.h"
#include "StateTestSupport.h"

namespace {

// The real garage scene, headless, started directly as a development run
// does: it brings the data controller with a new player's record.
class GarageSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui = &PrepareGameSceneWorld(world);
        // The short run after the load gives the scene's components their first frames before a
        // test presses anything.
        world.scenes().LoadSceneNow(SceneIndex::kGarage);
        Run(0.1f);
    }

    void Run(float seconds) {
        // Counts whole frames: Run(1 / 30.0f) makes two, at t = 0 and t = 1/60, and stops when t
        // reaches 1/30.
        for (float t = 0; t < seconds; t += 1 / 60.0f) world.Frame(1 / 60.0f);
    }
    // A fatal assertion returns from this helper only, so the test goes on after a failed press,
    // with the failure recorded under the button's name.
    void Press(const std::string& name) { ASSERT_TRUE(ui->ClickByName(name)) << name; }
    // Lets a window switch fade through.
    void Settle() { Run(0.8f); }
    // Refers to the live record, so a balance set through it is what the next purchase finds.
    ProgressData& progress() { return DataController::instance->gameData.progressData; }
    AudioManagerMainMenu& sounds() { return *world.FindFirst<AudioManagerMainMenu>(); }
    int window() { return world.FindFirst<UIGarageWindowsFlow>()->activeIndex(); }
    // Stops the clips the tests listen for, so that one heard afterwards was started by the next
    // press and is not left over from an earlier one.
    void Hush() {
        for (const char* name : {"7", "3", "2"}) sounds().Stop(name);
    }

    // Declared before the world, so the directory is still there while the world is torn down.
    TempDataDir dir;
    eng::World world;
    eng::UiSystem* ui = nullptr;
};

TEST_F(GarageSceneTest, OpensWithSevenAndEveryButtonIsNamedAfterItsOperation) {
    EXPECT_TRUE(sounds().IsPlayingTheClip("7"));
    for (const char* name :
         {"SwitchModelNext", "SwitchModelPrevious", "ChangeWheelsForward", "ChangeWheelsBackward",
          "UpgradeEngineAttempt", "UpgradeNitroAttempt", "SlotEngineBuyAttempt", "SlotNitroBuyAttempt",
          "BuyPuByScAttempt", "BuyPuByHcAttempt", "BuyScByHcAttempt", "UnlockCarAttemptSc", "UnlockCarAttemptHc",
          "ApplyWheelType", "PlayButton", "Window0", "Window1", "Window2", "Window6"}) {
        int found = 0;
        // The search goes through the tree under each root, and the count has to be exactly one: 0
        // means a missing button, and 2 would leave it open which of them a press by name reaches.
        for (eng::GameObject* root : world.roots())
            for (eng::Button* button : root->GetComponentsInChildren<eng::Button>(true))
                found += button->gameObject().name() == name ? 1 : 0;
        EXPECT_EQ(found, 1) << name;
    }
}

TEST_F(GarageSceneTest, RefusalOpensTheStoreWithTwoAndPurchasesThereConfirmWithThree) {
    Press("Window2");
    Settle();
    Hush();
    Press("UpgradeEngineAttempt");  // no power-ups yet
    EXPECT_TRUE(sounds().IsPlayingTheClip("2"));
    Settle();
    EXPECT_EQ(window(), UIGarageWindowsFlow::kStoreWindow);
    // The first engine upgrade costs one power-up and a new player's record holds none, hence the
    // 1 in the text.
    const eng::Text* refusal = world.Find("Refusal")->GetComponent<eng::Text>();
    EXPECT_EQ(refusal->text(), "Not enough power-ups: 1 needed") << "the store says what was missing";
    EXPECT_EQ(DataController::instance->gameData.carDataList[0].currentEngineUpgrades, 0);

    // Exactly the price of ten power-ups, so the purchase also has to accept a balance that it
    // brings down to zero.
    progress().softCurrencyAvailable = 2500;
    Hush();
    Press("BuyPuByScAttempt");
    EXPECT_TRUE(sounds().IsPlayingTheClip("3"));
    EXPECT_FALSE(sounds().IsPlayingTheClip("2"));
    EXPECT_EQ(progress().powerUpsAvailable, 10);
    // No frame has run since the press, so the purchase itself has to bring the balance label up
    // to date.
    EXPECT_EQ(world.Find("Balance 2")->transform().Find("Amount")->gameObject().GetComponent<eng::Text>()->text(),
              "10");
}

TEST_F(GarageSceneTest, AWheelPurchaseReturnsToStyleWithTheCloseView) {
    progress().softCurrencyAvailable = 5000;
    Press("Window1");
    Settle();
    Press("ChangeWheelsForward");
    // Leaves the window with wheel 1 on show but not bought.
    Press("Window0");
    Settle();
    EXPECT_FALSE(ui->ClickByName("ApplyWheelType")) << "not pressable from the main window";
    EXPECT_EQ(DataController::instance->gameData.carDataList[0].wheelSelected, 0);
    Press("Window1");
    Settle();
    Hush();
    // Nothing was paged since the window was reopened, and yet wheel 1 is what gets bought: the
    // model on show outlives leaving the window.
    Press("ApplyWheelType");
    EXPECT_TRUE(sounds().IsPlayingTheClip("3"));
    Settle();
    EXPECT_EQ(DataController::instance->gameData.carDataList[0].wheelSelected, 1);
    // Wheel 1 costs 1500, which leaves 3500.
    EXPECT_EQ(progress().softCurrencyAvailable, 5000 - 1500);
    EXPECT_EQ(window(), UIGarageWindowsFlow::kPersonalizationWindow);
    auto& cameras = *world.FindFirst<GarageCameraController>();
    // Entry 1 is the close view and entry 0 has to be off at the same time, since one view
    // replaces the other.
    EXPECT_TRUE(cameras.gameObjects[1]->activeSelf());
    EXPECT_FALSE(cameras.gameObjects[0]->activeSelf());
}

// The wheels a car drives on wear the paint paid for them, whichever
// wheel model was on show when it was paid; an unpaid preview leaves no
// model painted; paging wheels while the body is painted leaves the body
// alone.
TEST_F(GarageSceneTest, WheelPaintReachesTheFittedWheelsAndWheelPagingLeavesTheBody) {
    const eng::Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};
    const eng::Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};
    progress().softCurrencyAvailable = 5000;
    auto& picker = *world.FindFirst<eng::ColorPicker>();
    // Reads the rim colour from a fresh copy of the wheel that the arena would be given, not from
    // the model on show. Going to the action phase first brings WheelPrefabSelected up to date
    // with the record. The colour is taken by value before the copy is destroyed, and destroying
    // it at once keeps it out of the garage for the steps that follow.
    auto fittedRim = [&] {
        DataController& dc = *DataController::instance;
        dc.goToActionPhase();
        eng::GameObject& wheel = world.Instantiate(dc.WheelPrefabSelected);
        const eng::Color tint = wheel.GetComponent<PaintMaterials>()->materials[0]->GetColor("_TintColor");
        world.DestroyImmediate(wheel);
        return tint;
    };
    const eng::Color stored = fittedRim();
    // If the stored colour were already blue, finding it unchanged later would prove nothing about
    // the preview.
    ASSERT_NE(stored, kBlue);

    Press("Window1");
    Settle();
    Press("ActivateWheelColorApplier");
    Run(0.1f);
    // With the wheel applier active the picker paints the wheel on show as a preview; nothing has
    // been paid at this point.
    picker.SetColor(kBlue);
    Run(0.1f);
    Press("ChangeWheelsForward");
    Run(0.1f);
    Press("Window0");
    Settle();
    EXPECT_EQ(fittedRim(), stored) << "an unpaid preview paged away from the fitted wheels";

    Press("Window1");
    Settle();
    Press("ActivateWheelColorApplier");
    Run(0.1f);
    picker.SetColor(kGreen);
    Run(0.1f);
    // Paging between choosing the colour and paying for it means that the model on show at the
    // payment is not the one the colour was picked on.
    Press("ChangeWheelsForward");
    Run(0.1f);
    Press("ApplyWheelColour");
    Settle();
    // A reference into the live list, so it also shows the changes made after this line; it holds
    // as long as the list is not resized.
    const CarData& car = DataController::instance->gameData.carDataList[0];
    EXPECT_EQ(car.wheelSelected, 0) << "paint buys no wheels";
    // Index 0 is the rim, the same part that fittedRim reads from materials[0].
    EXPECT_EQ(car.wheelColor[0], kGreen);
    Press("Window0");
    Settle();
    EXPECT_EQ(fittedRim(), kGreen) << "the wheels that drive wear the paid paint";

    Press("Window1");
    Settle();
    Press("ActivateBodyColorApplier");
    Run(0.1f);
    // Taken by value before the paging, because `car` follows the live record and could change
    // along with it.
    const eng::Color body = car.BodyColor;
    Press("ChangeWheelsForward");
    Run(0.1f);
    Press("ChangeWheelsForward");
    Run(0.1f);
    auto& bodyPaint = *world.FindFirst<ApplyColor>();
    EXPECT_EQ(bodyPaint.materials[0]->GetColor("_TintColor"), body) << "the body preview kept its colour";
}

TEST_F(GarageSceneTest, ALockedCarHidesPlayAndShowsItsPrices) {
    Press("SwitchModelNext");
    Settle();
    EXPECT_EQ(progress().carSelected, 1);
    // Find gives null for an object that is switched off, so null means hidden here and not
    // missing: the same lookup succeeds once the owned car is back on show.
    EXPECT_EQ(world.Find("PlayButton"), nullptr);
    ASSERT_NE(world.Find("UnlockCarAttemptSc"), nullptr);
    const auto& car = DataController::instance->gameData.carDataList[1];
    // For a car sold for coins, itemsToUnlock holds the price, and the label shows it as a plain
    // number.
    EXPECT_EQ(
        world.Find("UnlockCarAttemptSc")->transform().Find("Price")->gameObject().GetComponent<eng::Text>()->text(),
        std::to_string(car.itemsToUnlock));
    Press("SwitchModelPrevious");
    Settle();
    EXPECT_NE(world.Find("PlayButton"), nullptr);
}

// Each car and wheel model as the garage and the arena build them.
TEST(CarModelsTest, FiveCarsOfTheirOwnSizeWithPivotsPaintAndLights) {
    eng::World world;
    world.MakeCurrent();
    world.AddSystem<eng::PhysicsSystem>();
    // Holds width and length as text, without the height. The set drops repeats, so its size is
    // the number of different footprints.
    std::set<std::string> shells;
    for (int i = 0; i < CarModels::kCount; ++i) {
        SCOPED_TRACE(CarModels::DisplayName(i));
        eng::GameObject& car = world.Instantiate(CarModels::Car(i));
        for (const char* pivot : {"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel", "Pivot RL Wheel"})
            EXPECT_NE(car.transform().Find(pivot), nullptr) << pivot;
        const auto* paint = car.GetComponent<PaintMaterials>();
        ASSERT_NE(paint, nullptr);
        // Keeps the table of material counts in step with the prefabs: a car whose paint list
        // grows without its table entry fails here.
        ASSERT_EQ(static_cast<int>(paint->materials.size()), CarModels::TotalMaterials()[i]);
        // The body is drawn with the first paint material, so the garage's
        // "_TintColor" and "_MetallicAmount" are what the player sees.
        EXPECT_EQ(car.transform().Find("Body")->gameObject().GetComponent<eng::MeshRenderer>()->sharedMaterial(),
                  paint->materials[0]);
        const auto* lights = car.GetComponent<ControlLuces>();
        ASSERT_NE(lights, nullptr);
        EXPECT_EQ(lights->luzFrenoRendererArray.size(), 2u);
        EXPECT_EQ(lights->luzMarchaAtrasRendererArray.size(), 2u);
        const eng::Vector3 size = car.GetComponent<eng::BoxCollider>()->size();
        shells.insert(std::to_string(size.x) + " " + std::to_string(size.z));
    }
    EXPECT_EQ(shells.size(), 5u) << "five different footprints";
    std::set<std::set<std::string>> wheelShapes;  // the parts each wheel is built of
    for (const eng::Prefab& wheel : WheelModels::All()) {
        eng::GameObject& w = world.Instantiate(wheel);
        // Repeated part names count once, so two wheels that differ just in how many equal parts
        // they have would count as the same shape.
        std::set<std::string> parts;
        for (int i = 0; i < w.transform().childCount(); ++i)
            parts.insert(w.transform().GetChild(i)->gameObject().name());
        wheelShapes.insert(parts);
        EXPECT_EQ(w.GetComponent<PaintMaterials>()->materials.size(), 2u) << "rim and tyre";
    }
    EXPECT_EQ(wheelShapes.size(), 4u) << "four differently built wheels";
}

}  // namespace

// SETTINGS in the top bar opens window 3: its toggles save at once, its
// pages open by name, and the bloom page tunes the garage camera's glow.
TEST_F(GarageSceneTest, TheSettingsWindowSavesAtOnceAndOpensItsPages) {
    Press("Window3");
    Settle();
    EXPECT_EQ(window(), 3);
    Press("ToggleVsync");
    // True is the fallback for a missing entry, so reading false shows that the press stored a
    // value, with no frame or window change needed.
    EXPECT_FALSE(eng::SettingsStore::Shared().GetBool("vsync", true));
    Press("OpenControls");
    for (const char* preset : {"ApplyClassicPreset", "ApplyDesktopPreset", "ResetAllBindings"}) Press(preset);
    EXPECT_FALSE(ui->ClickByName("Rebind0")) << "a stick row shows, but cannot be rebound by a press";
    Press("Rebind1");
    EXPECT_TRUE(world.FindFirst<RebindingPage>()->listening());
    Press("SettingsBack");
    Press("OpenBloomPanel");
    auto* intensity = world.Find("IntensitySlider")->GetComponent<eng::Slider>();
    // The bloom is read back with no frame in between, so the slider has to pass its value on at
    // once.
    intensity->SetValue(1.5f);
    EXPECT_FLOAT_EQ(world.FindFirst<eng::Bloom>()->intensity(), 1.5f);
    // The store is shared, so the entry is removed to give later tests the default again.
    eng::SettingsStore::Shared().Remove("vsync");
}

// The language button on the settings page switches every label at once,
// the page's own included, and the choice is kept for the next start.
TEST_F(GarageSceneTest, TheLanguageButtonSwitchesTheInterfaceAtOnceAndKeepsTheChoice) {
    // Points the engine at the source tree's assets for this test; the last line sets the
    // directory back.
    eng::Paths::SetAssetsDir(BF_SOURCE_DIR "/assets");
    Press("Window3");
    Settle();
    // Looks the label up at each call, so it gives the text as it stands after the latest press.
    const auto caption = [this](const char* button) {
        return world.Find(button)->transform().Find("Caption")->gameObject().GetComponent<eng::Text>()->text();
    };
    Press("CycleLanguage");
    EXPECT_EQ(eng::SettingsStore::Shared().GetString("language", ""), "es");
    EXPECT_EQ(caption("CycleLanguage"), "ESPAÑOL");
    // PlayButton belongs to the main window, so this covers a label outside the settings window
    // that is open.
    EXPECT_EQ(caption("PlayButton"), "JUGAR");
    EXPECT_EQ(caption("ToggleVsync"), "VSYNC: SÍ");
    // The second press comes round to English again, which the store then holds as an explicit
    // choice.
    Press("CycleLanguage");
    EXPECT_EQ(eng::SettingsStore::Shared().GetString("language", ""), "en");
    EXPECT_EQ(caption("PlayButton"), "PLAY");
    // The expectations above do not end the test when they fail, so this clean-up still runs and
    // later tests do not inherit the language, culture or directory set here.
    eng::SettingsStore::Shared().Remove("language");
    InterfaceLanguage::Apply("en");
    eng::Culture::SetCurrent(eng::Culture::FromEnvironment());
    eng::Paths::SetAssetsDir("");
}

// The garage opens on PLAY, and each move goes to the nearest control
// that way on screen, one in the same row or column first.
TEST_F(GarageSceneTest, TheMainWindowOpensOnPlayAndMovesToTheNearestControlEachWay) {
    using D = eng::MoveDirection;
    // Nothing has been pressed or selected yet, so this focus comes from the opening of the window
    // itself.
    EXPECT_EQ(ui->events().focused(), world.Find("PlayButton")->GetComponent<eng::Selectable>());
    struct Move {
        const char* from;
        D direction;
        const char* to;
    };
    // Some rows pair a move with its reverse, such as Window4 down to Window2 and Window2 up to
    // Window4, which checks that both ways agree.
    const Move moves[] = {
        {"PlayButton", D::Right, "Window1"},
        {"PlayButton", D::Left, "ToggleRotation"},
        {"PlayButton", D::Up, "Window6"},
        {"SwitchModelNext", D::Left, "SwitchModelPrevious"},
        {"SwitchModelPrevious", D::Right, "SwitchModelNext"},
        {"SwitchModelNext", D::Down, "Window4"},
        {"Window4", D::Down, "Window2"},
        {"Window2", D::Up, "Window4"},
        {"Window1", D::Up, "Window2"},
        {"Window2", D::Down, "Window1"},
        {"Window6", D::Right, "Window3"},
        {"Window3", D::Right, "Window0"},
        {"ShowRewardedVideo1", D::Down, "SwitchModelNext"},
    };
    for (const Move& m : moves) {
        // Each row sets its own starting point, so a wrong move does not carry over into the next
        // row.
        ui->events().SetSelected(world.Find(m.from)->GetComponent<eng::Selectable>());
        ui->Navigate(m.direction);
        // The focus can be null; the word used in its place below turns that into a readable
        // failure instead of a crash.
        const eng::Selectable* at = ui->events().focused();
        EXPECT_EQ(at ? at->gameObject().name() : "nothing", m.to) << m.from << " " << static_cast<int>(m.direction);
    }
}

// Back (the pad's B, Escape) closes a window and gives the focus back to
// the button that opened it; in the settings window it first leaves the
// page shown.
TEST_F(GarageSceneTest, BackClosesAWindowAndReturnsTheFocusToItsButton) {
    // PrepareGameSceneWorld adds no input system, so this test brings its own to feed the back
    // controls.
    auto& input = world.AddSystem<eng::InputSystem>();
    auto back = [&](const char* control) {
        // Held for two frames so that the press is seen, then released so that the next call
        // counts as a new press. The settling afterwards covers the fade of a closing window.
        input.SetControl(control, 1.0f);
        Run(1 / 30.0f);
        input.SetControl(control, 0.0f);
        Settle();
    };
    for (const char* control : {"<Gamepad>/buttonEast", "<Keyboard>/escape"}) {
        SCOPED_TRACE(control);
        // The opener is selected explicitly before the click, because it is the control that the
        // focus has to come back to.
        ui->events().SetSelected(world.Find("Window6")->GetComponent<eng::Selectable>());
        Press("Window6");
        Settle();
        ASSERT_EQ(window(), 6);
        EXPECT_EQ(ui->events().focused()->gameObject().name(), "BuyPuByScAttempt")
            << "the store opens on its first offer";
        back(control);
        EXPECT_EQ(window(), 0);
        EXPECT_EQ(ui->events().focused()->gameObject().name(), "Window6");

        Press("Window3");
        Settle();
        ui->events().SetSelected(world.Find("OpenControls")->GetComponent<eng::Selectable>());
        Press("OpenControls");
        back(control);
        EXPECT_EQ(window(), 3) << "back from the controls page to the settings page";
        EXPECT_EQ(ui->events().focused()->gameObject().name(), "OpenControls");
        back(control);
        EXPECT_EQ(window(), 0);
    }
}

// Each window comes in with its main control focused.
TEST_F(GarageSceneTest, EachWindowOpensWithItsMainControlFocused) {
    const std::pair<const char*, const char*> windows[] = {{"Window1", "ColorPicker"},
                                                           {"Window2", "UpgradeEngineAttempt"},
                                                           {"Window3", "MasterVolumeSlider"},
                                                           {"Window6", "BuyPuByScAttempt"}};
    for (const auto& [button, control] : windows) {
        Press(button);
        Settle();
        const eng::Selectable* focus = ui->events().focused();
        EXPECT_EQ(focus ? focus->gameObject().name() : "nothing", control) << button;
        // Going home by this button puts the focus on PlayButton, whereas going back returns it to
        // the opener.
        Press("Window0");  // the top bar's way home
        Settle();
        focus = ui->events().focused();
        EXPECT_EQ(focus ? focus->gameObject().name() : "nothing", "PlayButton") << "home from " << button;
    }
}

// Taking the timed offer uses its button up; the focus moves to the
// nearest control instead of vanishing with it.
TEST_F(GarageSceneTest, TakingTheOfferLeavesTheFocusOnTheNearestControl) {
    auto* offer = world.Find("ShowRewardedVideo1")->GetComponent<eng::Selectable>();
    ui->events().SetSelected(offer);
    Press("ShowRewardedVideo1");
    Run(0.5f);
    // Fatal, because a button that can still be pressed has no reason to give up the focus, and
    // the check below would then mean nothing.
    ASSERT_FALSE(offer->IsInteractable()) << "the offer waits for its next time";
    const eng::Selectable* focus = ui->events().focused();
    // This is the same neighbour that a move down from this button reaches in the table of moves
    // above.
    EXPECT_EQ(focus ? focus->gameObject().name() : "nothing", "SwitchModelNext") << "the control just below it";
}
