#include "engine/ui/UiInputBridge.h"

#include <SDL2/SDL.h>

#include <optional>

#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Fingers get pointer ids after the mouse's 0.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0xffff); }

// Mouse positions come in window points; the UI lays out in drawable
// pixels, which are more on a high-density display.
float PixelsPerPoint(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int points = 0, unusedH = 0;
    if (window) SDL_GetWindowSize(window, &points, &unusedH);
    return points > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(points) : 1.0f;
}

std::optional<MoveDirection> Direction(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return MoveDirection::Up;
        case SDLK_DOWN: return MoveDirection::Down;
        case SDLK_LEFT: return MoveDirection::Left;
        case SDLK_RIGHT: return MoveDirection::Right;
        default: return std::nullopt;
    }
}

std::optional<MoveDirection> Direction(Uint8 padButton) {
    switch (padButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return MoveDirection::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MoveDirection::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MoveDirection::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MoveDirection::Right;
        default: return std::nullopt;
    }
}

// Arrows, Enter and Escape also drive the car, switch it, reset it and
// leave the scene, so they reach the UI only once Tab has put the focus on
// a control: steering never selects a HUD button and a reset never presses
// one.
void ForwardKey(const SDL_KeyboardEvent& key, UiSystem& ui) {
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_BACKSPACE) return ui.Backspace();
    if (code == SDLK_TAB) return ui.events().SelectNext((key.keysym.mod & KMOD_SHIFT) != 0);
    if (!ui.events().focused() || key.repeat) return;
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) return ui.Submit();
    if (code == SDLK_ESCAPE) return ui.Cancel();
    if (auto dir = Direction(code)) ui.Navigate(*dir);
}

// The pad's buttons all drive the car; the UI has them only while a panel
// that wants the pad is open.
void ForwardPadButton(Uint8 button, UiSystem& ui) {
    if (!ui.events().navigationClaimed()) return;
    if (button == SDL_CONTROLLER_BUTTON_A) return ui.Submit();
    if (button == SDL_CONTROLLER_BUTTON_B) return ui.Cancel();
    if (auto dir = Direction(button)) ui.Navigate(*dir);
}

}  // namespace

void UiInputBridge::Forward(const SDL_Event& e, UiSystem& ui) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    switch (e.type) {
        case SDL_MOUSEMOTION:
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
        case SDL_FINGERDOWN: ui.PointerDown(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h); break;
        case SDL_FINGERMOTION:
            ui.PointerMove(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERUP: ui.PointerUp(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h); break;
        case SDL_TEXTINPUT: ui.TextInput(e.text.text); break;
        case SDL_KEYDOWN: ForwardKey(e.key, ui); break;
        case SDL_CONTROLLERBUTTONDOWN: ForwardPadButton(e.cbutton.button, ui); break;
        default: break;
    }
}

}  // namespace eng
