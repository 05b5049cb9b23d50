#pragma once

#include "engine/math/Color.h"

namespace eng {

// The tints a Selectable gives its target graphic in each state.
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    Color selectedColor{0.92f, 0.92f, 0.92f, 1.0f};
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.5f};
    float colorMultiplier = 1.0f;
};

}  // namespace eng
