#include "game/action/SlowMotion.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"

void SlowMotion::Begin(float timeScale) {
    scale_ = std::max(timeScale, 0.0f);
    Apply();
}

void SlowMotion::End() {
    scale_ = 1.0f;
    Apply();
}

void SlowMotion::Pause() {
    paused_ = true;
    Apply();
}

void SlowMotion::Resume() {
    paused_ = false;
    Apply();
}

// The physics step follows the running scale even while paused, so the
// first step after the resume is already the right one.
void SlowMotion::Apply() {
    eng::Time::SetTimeScale(paused_ ? 0.0f : scale_);
    eng::Time::SetFixedDeltaTime(scale_ == 1.0f ? kNormalFixedStep : scale_ * kNormalFixedStep);
    eng::AudioListener::SetPaused(paused_);
}
