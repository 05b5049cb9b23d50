#pragma once

#include "engine/input/InputState.h"

namespace eng {

// Controls that read as let go until the player really lets go of them:
// the keys, pad buttons and triggers held when Capture was called. It
// keeps a press that a menu has used (the A that resumed the game, the
// button that chose a row to rebind) from also reaching what reads the
// controls next. Sticks are not masked: they hold no press.
class HeldControlMask {
public:
    // Remembers what `live` holds now.
    void Capture(const InputState& live);
    // Clears in `latched` what is still held since the capture, and
    // forgets each control `live` no longer holds.
    void Apply(const InputState& live, InputState& latched);

private:
    InputState held_;
};

}  // namespace eng
