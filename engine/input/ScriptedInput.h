#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/input/InputScript.h"

namespace eng {

struct InputState;

// The scripted input device: plays an input script against the game clock.
// Each frame, every entry due by then is written into the live input state
// (or raised as a click) in script order, before the frame's input is
// latched, so a scripted press is seen exactly like a real one.
class ScriptedInput {
public:
    // Replaces any script being played; its times count from game time 0.
    void Play(InputScript script);
    bool playing() const { return next_ < script_.entries().size(); }

    void Advance(double time, InputState& live, const Event<const std::string&>& click);

private:
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace eng
