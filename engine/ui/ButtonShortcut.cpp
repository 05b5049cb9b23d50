#include "engine/ui/ButtonShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

namespace eng {

void ButtonShortcut::Update() {
    const InputSystem* input = InputSystem::Current();
    if (!input) return;
    const bool keyDown = key != Key::None && input->GetKeyDown(key);
    if (!keyDown && !PadButtonDown(*input)) return;
    if (Button* button = gameObject().GetComponent<Button>()) button->Press();
}

// Down on some pad this frame and not on the same pad the frame before.
bool ButtonShortcut::PadButtonDown(const InputSystem& input) const {
    if (padButton == Gamepad::Button::Count) return false;
    for (const Gamepad& pad : input.state().gamepads) {
        const Gamepad* before = input.previousState().FindGamepad(pad.instanceId);
        if (pad.IsDown(padButton) && !(before && before->IsDown(padButton))) return true;
    }
    return false;
}

}  // namespace eng
