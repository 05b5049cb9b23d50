/*
 * Turns a key press into a flipped shown state and passes it to ClaimedPanel; Start hides the
 * panel, so the first press shows it.
 */
#include "game/action/KeyToggledPanel.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/action/ClaimedPanel.h"

void KeyToggledPanel::Start() { Show(false); }

void KeyToggledPanel::Update() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (input && input->GetKeyDown(key)) Toggle();
}

void KeyToggledPanel::Toggle() { Show(!shown_); }

void KeyToggledPanel::Show(bool shown) {
    shown_ = shown;
    ClaimedPanel::Show(world(), panel.get(), shown);
}
