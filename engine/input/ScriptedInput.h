#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/input/InputScript.h"

namespace eng {

struct Clock;
struct InputState;

// The scripted input device: plays an input script against the game clock.
// Each frame, every entry due by then is written into the live input state
// (or raised as a click) in script order, before the frame's input is
// latched, so a scripted press is seen exactly like a real one.
//
// While the game clock stands still (time scale 0, a pause) the script's
// clock goes on in real time, so that a script which pauses the game can
// also resume it; at any other time scale, slow motion included, it is the
// game clock itself.
class ScriptedInput {
public:
    // Replaces any script being played; its times count from game time 0.
    void Play(InputScript script);
    bool playing() const { return next_ < script_.entries().size(); }

    // Plays what is due by the start of the frame `clock` describes.
    void Advance(const Clock& clock, InputState& live, const Event<const std::string&>& click);

private:
    InputScript script_;
    std::size_t next_ = 0;
    double pausedTime_ = 0.0;  // real seconds the game clock stood still
};

}  // namespace eng
