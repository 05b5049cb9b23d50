/*
 * Looks actions up by ControlName::Equal, where the first match in list order wins, and passes
 * enabling and disabling on to each action.
 */
#include "engine/input/InputActionMap.h"

#include "engine/input/ControlName.h"

namespace eng {

InputAction* InputActionMap::FindAction(std::string_view name) {
    for (InputAction& a : actions_)
        if (ControlName::Equal(a.name(), name)) return &a;
    return nullptr;
}

void InputActionMap::Enable() {
    for (InputAction& a : actions_) a.Enable();
}

void InputActionMap::Disable() {
    for (InputAction& a : actions_) a.Disable();
}

}  // namespace eng
