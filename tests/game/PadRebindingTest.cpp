#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInputBridge.h"
#include "engine/ui/UiSystem.h"
#include "game/action/RebindingPage.h"
#include "game/action/SettingsPages.h"
#include "game/scenes/SettingsUiBuilder.h"
#include "tests/support/TestFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The settings pages as the garage builds them, driven by a virtual pad
// whose events take the window's own way: into the input system and
// through the UI's input bridge.
class PadRebindingTest : public ::testing::Test {
protected:
    TestFolder folder{"bf-pad-rebinding"};
    eng::World world;
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    eng::UiSystem& ui = world.AddSystem<eng::UiSystem>(world);
    SettingsPages* pages = nullptr;
    RebindingPage* page = nullptr;
    int index = -1;
    SDL_Joystick* stick = nullptr;

    void SetUp() override {
        world.MakeCurrent();
        if (!input.OpenDevices()) GTEST_SKIP() << "no game controller subsystem here";
        input.bindingOverrides().Load((folder.path() / "input-overrides.json").string());
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(index);
        eng::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<eng::Canvas>();
        canvas.AddComponent<eng::RectTransform>().Stretch();
        eng::GameObject& window = world.CreateGameObject("Settings");
        window.transform().SetParent(&canvas.transform(), false);
        window.AddComponent<eng::RectTransform>().Stretch();
        pages = &SettingsUiBuilder::Build(world, window, nullptr).navigation;
        page = world.FindFirst<RebindingPage>();
        ui.events().ClaimNavigation(window);
        ui.SetScreenSize(1280, 720);
        Pump();
        world.Frame(kFrame);
    }
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    void Pump() {
        SDL_GameControllerUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            input.HandleEvent(e);
            eng::UiInputBridge::Forward(e, ui);
        }
    }
    void Tap(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick, button, 1);
        Pump();
        world.Frame(kFrame);
        SDL_JoystickSetVirtualButton(stick, button, 0);
        Pump();
        world.Frame(kFrame);
    }
    std::size_t Row(const std::string& label, bool keyboard) const {
        for (std::size_t i = 0; i < page->rows().size(); ++i)
            if (page->rows()[i].label == label && page->rows()[i].keyboard == keyboard) return i;
        ADD_FAILURE() << "no row " << label;
        return 0;
    }
    eng::Selectable* Cell(std::size_t row) const {
        return world.Find("Rebind" + std::to_string(row))->GetComponent<eng::Selectable>();
    }
};

}  // namespace

// The controls page opens with every binding shown and the first row's
// keyboard cell focused; right goes to that row's pad cell.
TEST_F(PadRebindingTest, TheControlsPageOpensFilledAndFocusedOnTheFirstKeyboardCell) {
    pages->Open(1);
    world.Frame(kFrame);
    EXPECT_EQ(page->RowText(Row("Drive", true)), "Drive: N");
    EXPECT_EQ(ui.events().focused(), Cell(Row("Steer up", true)));
    Tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(ui.events().focused(), Cell(Row("Steer up", false)));
}

// A pad player rebinds Jump to RB: the A that chose the row is not taken,
// nor are Start and Back, which the game reads itself; RB is.
TEST_F(PadRebindingTest, ThePressThatChoosesARowIsNotItsBindingAndReservedButtonsAreRefused) {
    pages->Open(1);
    const std::size_t jump = Row("Jump", false);
    ui.events().SetSelected(Cell(jump));
    Tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(page->listening(), jump) << "A pressed the focused row";
    Tap(SDL_CONTROLLER_BUTTON_START);
    Tap(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(page->listening(), jump) << "Start and Back are the game's own";
    Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(page->RowText(jump), "Jump: Right shoulder");
}

// B cancels a capture of either device and goes no further back; the next
// B leaves the controls page for the settings page.
TEST_F(PadRebindingTest, BCancelsACaptureOfEitherDeviceThenGoesBackAPage) {
    for (bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard row" : "pad row");
        pages->Open(1);
        const std::size_t row = Row("Smash", keyboard);
        const std::string before = page->RowText(row);
        ui.events().SetSelected(Cell(row));
        Tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_EQ(page->listening(), row);
        Tap(SDL_CONTROLLER_BUTTON_B);
        EXPECT_FALSE(page->listening());
        EXPECT_EQ(page->RowText(row), before);
        EXPECT_EQ(pages->shown(), 1) << "the cancel was the one step";
        EXPECT_TRUE(pages->Back());
        EXPECT_EQ(pages->shown(), 0);
    }
}
