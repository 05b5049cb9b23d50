#pragma once

#include <array>

#include "engine/math/Vector2.h"

namespace eng {

// The state of the mouse: pointer position in window pixels (origin at the
// top left, y down), its movement since the previous frame and the three
// buttons.
class Mouse {
public:
    enum class Button { Left, Right, Middle, Count };

    bool present = false;
    Vector2 position;
    Vector2 delta;

    bool IsDown(Button b) const { return buttons_[static_cast<std::size_t>(b)]; }
    void Set(Button b, bool down) { buttons_[static_cast<std::size_t>(b)] = down; }

private:
    std::array<bool, static_cast<std::size_t>(Button::Count)> buttons_{};
};

}  // namespace eng
