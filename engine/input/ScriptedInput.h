#pragma once

#include <cstddef>
#include <functional>

#include "engine/input/InputScript.h"

namespace eng {

struct Clock;

// The scripted input device: plays an input script against the game clock.
// The input system asks it, before each frame's latch and before each
// physics step's, for the entries due by then; each comes with the game
// time it stands for, so that it takes effect at the step its time falls
// in, whatever the frame rate.
//
// While the game clock stands still (time scale 0, a pause) the script's
// clock goes on in real time, so that a script which pauses the game can
// also resume it; at any other time scale, slow motion included, it is the
// game clock itself. An entry due while the game stands still stands for
// the moment the game stopped at.
class ScriptedInput {
public:
    // An entry that is due, with the game time it stands for.
    using Played = std::function<void(const InputScript::Entry&, double gameTime)>;

    // Replaces any script being played; its times count from game time 0.
    void Play(InputScript script);
    bool playing() const { return next_ < script_.entries().size(); }

    // Once per frame, before the frame's entries are played: the real time
    // of a frame the game clock stood still through counts on the script's.
    void BeginFrame(const Clock& clock);
    // Plays, in script order, every entry due by game time `gameTime`.
    void AdvanceTo(double gameTime, const Played& played);

private:
    InputScript script_;
    std::size_t next_ = 0;
    double pausedTime_ = 0.0;  // real seconds the game clock stood still
};

}  // namespace eng
