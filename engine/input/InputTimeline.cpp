/*
 * Queues input states in time order and gives each step the state at its own time. Recording
 * appends a state only when the controls changed. Latching consumes the states that are due, adds
 * the presses passed on the way and moves the base state forward, so no change is latched twice.
 */
#include "engine/input/InputTimeline.h"

#include <algorithm>

namespace eng {
namespace {
// Sums of the float physics step fall a hair short of round script times.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool InputTimeline::SameControls(const InputState& a, const InputState& b) {
    return a.keyboard == b.keyboard && a.mouse.SameButtons(b.mouse) && a.touchscreen == b.touchscreen &&
           a.gamepads == b.gamepads && a.acceleration == b.acceleration;
}

void InputTimeline::Record(double time, const InputState& state) {
    if (SameControls(state, latest())) return;
    if (moments_.size() == kMaxMoments) {
        base_ = std::move(moments_.front().state);
        baseTime_ = moments_.front().time;
        moments_.erase(moments_.begin());
    }
    // The clamp keeps the times from decreasing, which the forward search in Latch relies on.
    moments_.push_back({std::max(time, latestTime()), state});
}

InputState InputTimeline::Latch(double time) {
    const auto due = std::find_if(moments_.begin(), moments_.end(),
                                  [time](const Moment& m) { return m.time > time + kTimeTolerance; });
    if (due == moments_.begin()) return base_;
    InputState latched = std::prev(due)->state;
    const InputState* before = &base_;
    for (auto m = moments_.begin(); m != due; ++m) {
        HoldPresses(latched, *before, m->state);
        before = &m->state;
    }
    // The base takes the plain state, not the held one: after a press at 0.10 and a release at
    // 0.15, a latch at 0.20 returns the key down and the next one returns it up.
    base_ = std::prev(due)->state;
    baseTime_ = std::prev(due)->time;
    moments_.erase(moments_.begin(), due);
    return latched;
}

void InputTimeline::Settle() {
    if (moments_.empty()) return;
    base_ = std::move(moments_.back().state);
    baseTime_ = moments_.back().time;
    moments_.clear();
}

// Touches are not held, and a gamepad missing from `into` is skipped.
void InputTimeline::HoldPresses(InputState& into, const InputState& before, const InputState& after) {
    into.keyboard.HoldPresses(before.keyboard, after.keyboard);
    into.mouse.HoldPresses(before.mouse, after.mouse);
    for (const Gamepad& pad : after.gamepads) {
        Gamepad* held = into.FindGamepad(pad.instanceId);
        const Gamepad* was = before.FindGamepad(pad.instanceId);
        if (held && was)
            held->HoldPresses(*was, pad);
        else if (held)
            held->HoldPresses(Gamepad{}, pad);
    }
}

}  // namespace eng
