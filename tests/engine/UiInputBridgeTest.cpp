#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/UiInputBridge.h"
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

}  // namespace

// The car steers with arrows and the d-pad, resets on Enter and jumps on
// pad A: none of that may select or press a HUD button by itself.
TEST(UiInputBridge, DrivingKeysLeaveTheUiAloneUntilTabSelectsAControl) {
    UiFixture f;
    int clicks = 0;
    f.AddButton("Garage", clicks);
    for (SDL_Event e : {Key(SDLK_LEFT), Key(SDLK_RETURN), PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP),
                        PadButton(SDL_CONTROLLER_BUTTON_A)})
        eng::UiInputBridge::Forward(e, f.ui);
    EXPECT_EQ(f.ui.events().selected(), nullptr);
    EXPECT_EQ(clicks, 0);

    eng::UiInputBridge::Forward(Key(SDLK_TAB), f.ui);
    ASSERT_NE(f.ui.events().selected(), nullptr);
    eng::UiInputBridge::Forward(Key(SDLK_RETURN), f.ui);
    eng::UiInputBridge::Forward(PadButton(SDL_CONTROLLER_BUTTON_A), f.ui);
    EXPECT_EQ(clicks, 2);
}
