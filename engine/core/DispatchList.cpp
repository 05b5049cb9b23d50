/*
 * Keeps each component's stored slot in step with its place in the list, across nulls and
 * compaction.
 */
#include "engine/core/DispatchList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace eng {

void DispatchList::Add(Component& c) {
    c.dispatchSlots_[which_] = items_.size();
    items_.push_back(&c);
}

void DispatchList::Remove(Component& c) {
    const std::size_t slot = c.dispatchSlots_[which_];
    // Slots start at 0, so only the pointer comparison proves membership. A second removal finds
    // null and is not counted.
    if (slot >= items_.size() || items_[slot] != &c) return;
    items_[slot] = nullptr;
    ++removed_;
}

void DispatchList::Compact() {
    if (removed_ == 0) return;
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->dispatchSlots_[which_] = i;
    removed_ = 0;
}

}  // namespace eng
