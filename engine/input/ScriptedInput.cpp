/*
 * Walks a script's entries with a cursor that only moves forward, comparing each entry's time with
 * game time plus the real time spent paused.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"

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

void ScriptedInput::Advance(const Clock& clock, InputState& live, const Event<const std::string&>& click) {
    // The paused time is never taken back: after a 2 second pause at game time 5, script time runs
    // on from 7.
    if (clock.timeScale == 0.0f) pausedTime_ += clock.unscaledDeltaTime;
    const double time = clock.time + pausedTime_;
    const auto& entries = script_.entries();
    // Stops at the first entry not yet due, so later entries wait behind it.
    while (next_ < entries.size() && entries[next_].time <= time + kTimeTolerance) {
        const InputScript::Entry& e = entries[next_++];
        if (e.control) e.control->Write(live, e.value);
        else if (click.empty()) Log::Warning("click " + e.click + ": nothing in this run presses controls");
        else click.Invoke(e.click);
    }
}

}  // namespace eng
