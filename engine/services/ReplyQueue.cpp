/*
 * Runs replies from a swapped-out vector, since one that posts would otherwise grow the vector
 * being iterated.
 */
#include "engine/services/ReplyQueue.h"

namespace eng {

void ReplyQueue::Deliver() {
    std::vector<std::function<void()>> due;
    due.swap(queued_);
    for (auto& reply : due) reply();
}

}  // namespace eng
