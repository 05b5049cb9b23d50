#pragma once

#include <cstddef>
#include <vector>

#include "engine/input/InputState.h"

namespace eng {

// The input's changes on the game clock, for the physics steps. Each timed
// change of the devices (a script line at its time, a device event at its
// timestamp) is kept as the state after it, and each step latches the
// state at its own time, so a press counts from the step its time falls
// in whatever the frame rate. A button or key pressed and let go between
// two latches still shows as down to the first of them.
class InputTimeline {
public:
    // Changes kept for steps that have not come yet; while the game clock
    // stands still none come, and the oldest changes are folded together.
    static constexpr std::size_t kMaxMoments = 4096;

    // Whether two states differ in anything a step reads (the pointer's
    // position and motion aside).
    static bool SameControls(const InputState& a, const InputState& b);

    // The devices' state after a change at game time `time`; a time before
    // the latest change's counts as that one's, so changes keep their order.
    void Record(double time, const InputState& state);
    // The state at game time `time`, with the presses made since the
    // previous latch held.
    InputState Latch(double time);
    // Folds every change kept into the state they end on, so that a press
    // made and let go meanwhile (one a menu used while the game clock
    // stood still) is not held for the next step.
    void Settle();
    // The state after the latest change recorded.
    const InputState& latest() const { return moments_.empty() ? base_ : moments_.back().state; }
    double latestTime() const { return moments_.empty() ? baseTime_ : moments_.back().time; }

private:
    struct Moment {
        double time;
        InputState state;
    };
    static void HoldPresses(InputState& into, const InputState& before, const InputState& after);

    InputState base_;  // the state at the latest latch
    double baseTime_ = 0.0;
    std::vector<Moment> moments_;  // after base_, in order
};

}  // namespace eng
