#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputState.h"

namespace eng {

// The input of a stretch of play, physics step by physics step: the state
// each step latched, kept only at the steps where it changed (the pointer's
// position aside), so that a minute of driving is a few hundred entries.
// Played back into the steps, it drives the game exactly as the player did.
class InputRecording {
public:
    // The state the next step latched.
    void Add(const InputState& step);
    long steps() const { return steps_; }
    std::size_t changes() const { return changes_.size(); }
    // The state latched at `step` (from 0); a step past the end reads the
    // last one.
    const InputState& At(long step) const;

    nlohmann::json ToJson() const;
    // None, with the reason in `error`, for a value that is no recording
    // (steps out of order, a key or button this build does not know).
    static std::optional<InputRecording> FromJson(const nlohmann::json& json, std::string& error);

private:
    struct Change {
        long step;
        InputState state;
    };

    std::vector<Change> changes_;
    long steps_ = 0;
};

}  // namespace eng
