#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {
namespace {
// Frame times summed in floats fall a hair short of round script times.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void ScriptedInput::Play(InputScript script) {
    script_ = std::move(script);
    next_ = 0;
    pausedTime_ = 0.0;
}

void ScriptedInput::BeginFrame(const Clock& clock) {
    if (clock.timeScale == 0.0f) pausedTime_ += clock.unscaledDeltaTime;
}

void ScriptedInput::AdvanceTo(double gameTime, const Played& played) {
    const double scriptTime = gameTime + pausedTime_;
    const auto& entries = script_.entries();
    while (next_ < entries.size() && entries[next_].time <= scriptTime + kTimeTolerance) {
        const InputScript::Entry& e = entries[next_++];
        played(e, std::min(e.time - pausedTime_, gameTime));
    }
}

}  // namespace eng
