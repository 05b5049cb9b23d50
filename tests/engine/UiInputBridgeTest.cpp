#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/ui/UiInputBridge.h"
#include "UiFixture.h"

namespace {

SDL_Event Key(SDL_Keycode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event PadButton(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    return e;
}

SDL_Event ShiftTab() {
    SDL_Event e = Key(SDLK_TAB);
    e.key.keysym.mod = KMOD_LSHIFT;
    return e;
}

void Forward(UiFixture& f, std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) eng::UiInputBridge::Forward(e, f.ui);
}

}  // namespace

// The car steers with arrows and the d-pad, resets on Enter and jumps on
// pad A: none of that may select or press a HUD button by itself.
TEST(UiInputBridge, DrivingKeysLeaveTheUiAloneUntilTabSelectsAControl) {
    UiFixture f;
    int clicks = 0;
    f.AddButton("Garage", clicks);
    Forward(f, {Key(SDLK_LEFT), Key(SDLK_RETURN), PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP),
                PadButton(SDL_CONTROLLER_BUTTON_A), PadButton(SDL_CONTROLLER_BUTTON_BACK)});
    EXPECT_EQ(f.ui.events().selected(), nullptr);
    EXPECT_EQ(clicks, 0);

    Forward(f, {Key(SDLK_TAB)});
    ASSERT_NE(f.ui.events().selected(), nullptr);
    Forward(f, {Key(SDLK_RETURN)});
    EXPECT_EQ(clicks, 1);
    // Even with a control focused, the pad still drives the car.
    Forward(f, {PadButton(SDL_CONTROLLER_BUTTON_A), PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    EXPECT_EQ(clicks, 1);
}

// An open panel takes the pad: the d-pad moves among its controls only, A
// presses, and once the panel closes the pad's A is a jump again.
TEST(UiInputBridge, APanelThatClaimsNavigationTakesThePadUntilItCloses) {
    UiFixture f;
    int hud = 0, ok = 0, cancel = 0;
    f.AddButton("BackArrow", hud, nullptr, {-600, 300});
    eng::GameObject& panel = f.Box("SettingsWindow", nullptr, {0, 0}, {800, 600});
    f.AddButton("Ok", ok, &panel, {-150, 0});
    f.AddButton("Cancel", cancel, &panel, {150, 0});
    f.ui.events().ClaimNavigation(panel);

    Forward(f, {PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP), PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadButton(SDL_CONTROLLER_BUTTON_A)});
    EXPECT_EQ(ok, 1) << "right, right, up, left, left ends on Ok, never on the HUD behind";
    EXPECT_EQ(hud + cancel, 0);

    f.ui.events().ReleaseNavigation(panel);
    EXPECT_EQ(f.ui.events().selected(), nullptr) << "the closed panel keeps no focus";
    Forward(f, {PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), PadButton(SDL_CONTROLLER_BUTTON_A)});
    EXPECT_EQ(ok + hud + cancel, 1);

    // A claim lapses with the panel's object: hidden, it no longer takes the pad.
    f.ui.events().ClaimNavigation(panel);
    panel.SetActive(false);
    EXPECT_FALSE(f.ui.events().navigationClaimed());
}

TEST(UiInputBridge, TabCyclesThroughTheControlsBothWays) {
    UiFixture f;
    int a = 0, b = 0, c = 0;
    eng::Button& first = f.AddButton("A", a, nullptr, {-300, 0});
    eng::Button& second = f.AddButton("B", b, nullptr, {0, 0});
    eng::Button& third = f.AddButton("C", c, nullptr, {300, 0});
    Forward(f, {Key(SDLK_TAB)});
    EXPECT_EQ(f.ui.events().selected(), &first);
    Forward(f, {Key(SDLK_TAB), Key(SDLK_TAB)});
    EXPECT_EQ(f.ui.events().selected(), &third);
    Forward(f, {Key(SDLK_TAB)});
    EXPECT_EQ(f.ui.events().selected(), &first) << "wraps";
    Forward(f, {ShiftTab()});
    EXPECT_EQ(f.ui.events().selected(), &third);
    Forward(f, {ShiftTab()});
    EXPECT_EQ(f.ui.events().selected(), &second);
}
