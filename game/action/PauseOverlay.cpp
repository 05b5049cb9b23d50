/*
 * Pause key and start button are read in Update, back presses in LateUpdate, and both end in Pause
 * or Resume. Those two change the flag, the game clock and the panel together, and their guards
 * make repeated calls harmless, so each pause of the clock is matched by one resume.
 */
#include "game/action/PauseOverlay.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/action/BackPress.h"
#include "game/action/ClaimedPanel.h"
#include "game/action/SettingsPages.h"
#include "game/action/SlowMotion.h"

void PauseOverlay::Start() { Show(false); }

void PauseOverlay::Update() {
    if (PausePressed()) Toggle();
}

// After every Update, so that a back press the overlay's page has used (a
// rebinding capture it cancelled) is seen as used.
void PauseOverlay::LateUpdate() {
    // The flag is tested first, so a back press is not taken here while the game runs.
    if (paused_ && BackPress::Take()) Back();
}

bool PauseOverlay::PausePressed() const {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return false;
    if (input->GetKeyDown(pauseKey)) return true;
    const auto& now = input->state().gamepads;
    const auto& before = input->previousState().gamepads;
    constexpr auto kStart = eng::Gamepad::Button::Start;
    // Only a fresh press counts; a pad absent from the previous state counts as not pressed
    // before.
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].IsDown(kStart) && !(i < before.size() && before[i].IsDown(kStart))) return true;
    return false;
}

void PauseOverlay::Pause() {
    if (paused_) return;
    paused_ = true;
    SlowMotion::Pause();
    Show(true);
    if (SettingsPages* p = pages.get()) p->Reset(0);
}

void PauseOverlay::Resume() {
    if (!paused_) return;
    paused_ = false;
    SlowMotion::Resume();
    Show(false);
    if (eng::InputSystem* input = eng::InputSystem::Current()) input->IgnoreHeldControls();
}

void PauseOverlay::Back() {
    if (!paused_) return;
    // The pages get the step first, and the pause ends only when they had no use for it.
    if (SettingsPages* p = pages.get(); p && p->Back()) return;
    Resume();
}

void PauseOverlay::OnDestroy() { Resume(); }

void PauseOverlay::Show(bool shown) { ClaimedPanel::Show(world(), overlay.get(), shown); }
