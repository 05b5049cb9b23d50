#pragma once

#include "engine/core/Component.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"

namespace eng {

class InputSystem;

// A key, a pad button or both that press the button on the same object, as
// a click would: the button's own rules (interactable or not) still apply.
// The pad button works on any connected pad, without the interface taking
// the pad, so a HUD offer can be taken while the pad drives the car.
class ButtonShortcut : public Component {
public:
    Key key = Key::None;
    Gamepad::Button padButton = Gamepad::Button::Count;  // Count: none

    void Update() override;

private:
    bool PadButtonDown(const InputSystem& input) const;
};

}  // namespace eng
