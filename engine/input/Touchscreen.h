#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace eng {

// The fingers on the screen, in the order they went down. Positions are in
// window pixels (origin at the top left, y down), like the mouse.
class Touchscreen {
public:
    struct Touch {
        std::int64_t fingerId = 0;
        Vector2 position;
        bool operator==(const Touch&) const = default;
    };

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The touch of a finger, null when that finger is not down.
    const Touch* Find(std::int64_t fingerId) const;

    // A finger goes down or moves.
    void Press(std::int64_t fingerId, Vector2 position);
    void Release(std::int64_t fingerId);
    void ReleaseAll() { touches_.clear(); }
    bool operator==(const Touchscreen&) const = default;

private:
    std::vector<Touch> touches_;
};

}  // namespace eng
