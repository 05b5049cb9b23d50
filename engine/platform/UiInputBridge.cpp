#include "engine/platform/UiInputBridge.h"

#include <SDL2/SDL.h>

#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Fingers get pointer ids after the mouse's 0.
int FingerPointer(SDL_FingerID finger) { return 1 + static_cast<int>(finger & 0xffff); }

}  // namespace

void UiInputBridge::Forward(const SDL_Event& e, UiSystem& ui) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) ui.PointerMove(0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                ui.PointerDown(0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                ui.PointerUp(0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_FINGERDOWN:
            ui.PointerDown(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERMOTION:
            ui.PointerMove(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_FINGERUP:
            ui.PointerUp(FingerPointer(e.tfinger.fingerId), e.tfinger.x * w, e.tfinger.y * h);
            break;
        case SDL_TEXTINPUT:
            ui.TextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_BACKSPACE) ui.Backspace();
            break;
        default:
            break;
    }
}

}  // namespace eng
