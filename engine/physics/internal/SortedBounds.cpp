/*
 * Keeps a sorted copy of a world's bounds and rebuilds it on the first search after being marked
 * stale, so many moves between searches cost one sort.
 */
#include "engine/physics/internal/SortedBounds.h"

#include <algorithm>

namespace eng::bt {

void SortedBounds::Rebuild(const btCollisionWorld& world) {
    boxes_.clear();
    widest_ = 0;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        // An object without a proxy has no bounds to copy.
        if (!proxy) continue;
        boxes_.push_back({proxy->m_aabbMin, proxy->m_aabbMax, proxy});
        widest_ = std::max(widest_, proxy->m_aabbMax.x() - proxy->m_aabbMin.x());
    }
    std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.lo.x() < b.lo.x(); });
    stale_ = false;
}

void SortedBounds::Overlapping(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                               std::vector<btBroadphaseProxy*>& out) {
    out.clear();
    if (stale_) Rebuild(world);
    // No box whose low x edge lies further back than the widest one reaches the query.
    auto it = std::lower_bound(boxes_.begin(), boxes_.end(), lo.x() - widest_,
                               [](const Box& b, btScalar x) { return b.lo.x() < x; });
    // With a widest box of 4 and a query from x = 10 to 12, the scan starts at low edges of 6 and
    // stops past 12. Boxes in between may still end before 10, so x is tested again below.
    for (; it != boxes_.end() && it->lo.x() <= hi.x(); ++it) {
        if (it->hi.x() < lo.x() || it->hi.y() < lo.y() || it->lo.y() > hi.y() || it->hi.z() < lo.z() ||
            it->lo.z() > hi.z())
            continue;
        out.push_back(it->proxy);
    }
}

}  // namespace eng::bt
