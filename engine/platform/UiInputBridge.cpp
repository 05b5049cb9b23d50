/*
 * Translates SDL events into calls on the UI: pointers for mouse and fingers, text, and navigation
 * from keys and pad buttons. Forward picks the event type and brings positions to drawable pixels,
 * using the size that Screen holds at that moment. The mouse is pointer 0 and each finger event
 * uses a pointer id from 1 up. No state is kept between events, and kinds not listed are ignored.
 */
#include "engine/platform/UiInputBridge.h"

#include <SDL2/SDL.h>

#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Fingers get pointer ids after the mouse's 0.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0xffff); }

// Mouse positions come in window points; the UI lays out in drawable
// pixels, which are more on a high-density display.
float PixelsPerPoint(Uint32 windowId) {
    // A window that no longer exists gives null; points then stays 0 and the scale falls back to
    // 1.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int points = 0, unusedH = 0;
    if (window) SDL_GetWindowSize(window, &points, &unusedH);
    // A window 1280 points wide with 2560 drawable pixels gives 2, so a mouse at x = 100 lands on
    // pixel 200. The same factor serves both axes.
    return points > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(points) : 1.0f;
}

void ForwardKey(const SDL_KeyboardEvent& key, UiSystem& ui) {
    switch (key.keysym.sym) {
        // Backspace and the arrows also act on key repeat, so holding one keeps deleting or
        // moving.
        case SDLK_BACKSPACE: ui.Backspace(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Only the first press counts; otherwise holding the key would submit again and again.
            if (!key.repeat) ui.Submit();
            break;
        case SDLK_ESCAPE:
            if (!key.repeat) ui.Cancel();
            break;
        case SDLK_UP: ui.Navigate(MoveDirection::Up); break;
        case SDLK_DOWN: ui.Navigate(MoveDirection::Down); break;
        case SDLK_LEFT: ui.Navigate(MoveDirection::Left); break;
        case SDLK_RIGHT: ui.Navigate(MoveDirection::Right); break;
        default: break;
    }
}

void ForwardPadButton(Uint8 button, UiSystem& ui) {
    // A and B are also the car's buttons: they act on the UI only once the
    // d-pad has selected a control, so a jump never presses a HUD button.
    const bool selecting = ui.events().selected() != nullptr;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            if (selecting) ui.Submit();
            break;
        case SDL_CONTROLLER_BUTTON_B:
            if (selecting) ui.Cancel();
            break;
        // The d-pad works without a selection, since it is what makes one.
        case SDL_CONTROLLER_BUTTON_DPAD_UP: ui.Navigate(MoveDirection::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: ui.Navigate(MoveDirection::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: ui.Navigate(MoveDirection::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: ui.Navigate(MoveDirection::Right); break;
        default: break;
    }
}

}  // namespace

void UiInputBridge::Forward(const SDL_Event& e, UiSystem& ui) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // A finger's emulated motion would otherwise move pointer 0 as well as the finger's
            // own pointer.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                const float s = PixelsPerPoint(e.motion.windowID);
                ui.PointerMove(0, static_cast<float>(e.motion.x) * s, static_cast<float>(e.motion.y) * s);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as emulated mouse clicks; the finger
            // events already carry them.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                const float s = PixelsPerPoint(e.button.windowID);
                const float x = static_cast<float>(e.button.x) * s, y = static_cast<float>(e.button.y) * s;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    ui.PointerDown(0, x, y);
                else
                    ui.PointerUp(0, x, y);
            }
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // drawable size and need no PixelsPerPoint: 0.5 at a width of 2560 is pixel 1280.
            ui.PointerDown(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERMOTION:
            ui.PointerMove(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERUP:
            ui.PointerUp(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_TEXTINPUT:
            // Typed characters come this way, already shaped by keyboard layout and input method,
            // which is why ForwardKey handles only editing and navigation keys.
            ui.TextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            ForwardKey(e.key, ui);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            ForwardPadButton(e.cbutton.button, ui);
            break;
        default:
            break;
    }
}

}  // namespace eng
