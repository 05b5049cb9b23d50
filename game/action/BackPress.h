#pragma once

#include "engine/input/Key.h"

// The player's "back" in menus: the back key (Escape) or the pad's B,
// pressed in this frame and not yet used by a reader before. Taking it
// uses both, so that one press goes back one step only (a capture that
// it cancels, then the page, then the pause each take their own press).
class BackPress {
public:
    static bool Take(eng::Key key = eng::Key::Escape);
};
