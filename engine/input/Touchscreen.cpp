/*
 * Keeps one entry per finger id in a small list that is searched linearly.
 */
#include "engine/input/Touchscreen.h"

#include <algorithm>

namespace eng {

// The pointer refers into the list, so use it before the next Press or Release.
const Touchscreen::Touch* Touchscreen::Find(std::int64_t fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Touchscreen::Press(std::int64_t fingerId, Vector2 position) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) {
            // Updating in place keeps the finger's rank in the order of touching down.
            t.position = position;
            return;
        }
    touches_.push_back({fingerId, position});
}

void Touchscreen::Release(std::int64_t fingerId) {
    std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == fingerId; });
}

}  // namespace eng
