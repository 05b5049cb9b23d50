#pragma once

#include "engine/ui/Affine2D.h"
#include "engine/ui/UiRect.h"

namespace eng {

// Where a UI element is: its rectangle in its own space (the origin at its
// pivot, y up, canvas units) and the map from that space to window pixels
// (origin top left, y down).
struct UiLayout {
    UiRect rect;
    Affine2D toScreen;
    bool valid = false;  // false outside any canvas
};

}  // namespace eng
