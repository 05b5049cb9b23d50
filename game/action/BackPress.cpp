/*
 * Reports a back press from key or pad and marks both used; without an input system it reports
 * none.
 */
#include "game/action/BackPress.h"

#include "engine/input/InputSystem.h"

bool BackPress::Take(eng::Key key) {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return false;
    constexpr auto kB = eng::Gamepad::Button::East;
    if (!input->GetKeyDown(key) && !input->GetPadButtonDown(kB)) return false;
    input->UseKeyDown(key);
    input->UsePadButtonDown(kB);
    return true;
}
