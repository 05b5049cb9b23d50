#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace eng {
class CanvasGroup;
}

class SettingsPages;

// The pause of the action phase: `pauseKey` (P) or the pad's start button
// stops the game clock and the game's sound (see SlowMotion) and shows
// `overlay` with the pause menu in front, RESUME focused; the overlay then
// has the pad and keyboard navigation. The same press resumes at the time
// scale the game runs at then (a slow motion still under way goes on,
// one that ended while paused is over). Back (B, Escape) goes one step
// back through the overlay's pages and on the menu resumes. What was held
// to resume (the A on RESUME) does not reach the car until let go.
// Leaving the scene while paused gives the clock back.
class PauseOverlay : public eng::Component {
public:
    eng::Handle<eng::CanvasGroup> overlay;
    eng::Handle<SettingsPages> pages;
    eng::Key pauseKey = eng::Key::P;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Pause();
    void Resume();
    void Toggle() { paused_ ? Resume() : Pause(); }
    // One step back: a capture, a page, else the pause itself.
    void Back();
    bool paused() const { return paused_; }

private:
    bool PausePressed() const;
    void Show(bool shown);

    bool paused_ = false;
};
