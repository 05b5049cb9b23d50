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
    bool SameButtons(const Mouse& other) const { return buttons_ == other.buttons_; }
    // Holds down every button that went down from `before` to `after`.
    void HoldPresses(const Mouse& before, const Mouse& after) {
        for (std::size_t b = 0; b < buttons_.size(); ++b)
            if (after.buttons_[b] && !before.buttons_[b]) buttons_[b] = true;
    }

private:
    std::array<bool, static_cast<std::size_t>(Button::Count)> buttons_{};
};

}  // namespace eng
