#include "engine/ui/ButtonShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"

namespace eng {

void ButtonShortcut::Update() {
    const InputSystem* input = InputSystem::Current();
    if (!input || key == Key::None || !input->GetKeyDown(key)) return;
    if (Button* button = gameObject().GetComponent<Button>()) button->Press();
}

}  // namespace eng
