#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace eng {
class CanvasGroup;
}

// The pause of the action phase: `pauseKey` (P) or the pad's start button
// stops the game clock (time scale 0) and shows `overlay`, which then has
// the pad and keyboard navigation; the same press resumes at the time
// scale there was (a slow motion goes on where it was). Leaving the scene
// while paused gives the clock back. Escape keeps its own meaning, the
// way back to the garage, which fades on the game clock: pressed while
// paused it gives the clock back first, unless something on the overlay
// has used the press (a rebinding capture it cancelled).
class PauseOverlay : public eng::Component {
public:
    eng::Handle<eng::CanvasGroup> overlay;
    eng::Key pauseKey = eng::Key::P;
    eng::Key backKey = eng::Key::Escape;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void Pause();
    void Resume();
    void Toggle() { paused_ ? Resume() : Pause(); }
    bool paused() const { return paused_; }

private:
    bool PausePressed() const;
    void Show(bool shown);

    bool paused_ = false;
    float resumeScale_ = 1.0f;
};
