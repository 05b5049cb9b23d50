#include "game/action/SlowMotion.h"

#include "engine/core/Time.h"

void SlowMotion::Begin(float timeScale) {
    eng::Time::SetTimeScale(timeScale);
    // Read back, since the clock may keep the scale within its own range.
    eng::Time::SetFixedDeltaTime(eng::Time::timeScale() * kNormalFixedStep);
}

void SlowMotion::End() {
    eng::Time::SetTimeScale(1.0f);
    eng::Time::SetFixedDeltaTime(kNormalFixedStep);
}
