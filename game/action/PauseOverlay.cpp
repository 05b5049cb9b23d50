/*
 * Freezes game time while the overlay is shown: Update toggles it, LateUpdate closes it on the
 * back key. paused_ guards both directions, so the time scale is saved and restored once per
 * pause.
 */
#include "game/action/PauseOverlay.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/input/InputSystem.h"
#include "game/action/ClaimedPanel.h"

void PauseOverlay::Start() { Show(false); }

void PauseOverlay::Update() {
    if (PausePressed()) Toggle();
}

// After every Update, so that a press the overlay's page has used is seen
// as used.
void PauseOverlay::LateUpdate() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (paused_ && input && input->GetKeyDown(backKey)) Resume();
}

bool PauseOverlay::PausePressed() const {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return false;
    if (input->GetKeyDown(pauseKey)) return true;
    const auto& now = input->state().gamepads;
    const auto& before = input->previousState().gamepads;
    constexpr auto kStart = eng::Gamepad::Button::Start;
    // Compares with the previous state to catch the press, not the hold. A pad absent from that
    // state counts as not pressed before.
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].IsDown(kStart) && !(i < before.size() && before[i].IsDown(kStart))) return true;
    return false;
}

void PauseOverlay::Pause() {
    if (paused_) return;
    paused_ = true;
    // Read before time stops; a slow-motion scale of 0.5 comes back as 0.5.
    resumeScale_ = eng::Time::timeScale();
    eng::Time::SetTimeScale(0.0f);
    Show(true);
}

void PauseOverlay::Resume() {
    if (!paused_) return;
    paused_ = false;
    eng::Time::SetTimeScale(resumeScale_);
    Show(false);
}

// Otherwise an overlay destroyed while paused would leave time at 0.
void PauseOverlay::OnDestroy() { Resume(); }

void PauseOverlay::Show(bool shown) {
    ClaimedPanel::Show(world(), overlay.get(), shown);
}
