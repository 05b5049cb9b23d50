#pragma once

#include <vector>

#include "engine/physics/internal/BulletMath.h"

namespace eng::bt {

// The bounds of a collision world's objects sorted by their low x edge,
// for finding the ones that overlap a box with a binary search and a short
// scan. The static trigger index asks this once per body and step; the
// broadphase tree it keeps for queries grows by insertion only (nothing
// steps its world, which is what would rebalance it), and walking it cost
// more than the rest of the index. The bounds are the exact ones the
// broadphase keeps with each proxy, not the tree's padded ones.
class SortedBounds {
public:
    // After any object joined, left or moved.
    void MarkStale() { stale_ = true; }
    // The proxies of `world`'s objects whose bounds overlap [lo, hi]
    // (touching counts), in no particular order.
    void Overlapping(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                     std::vector<btBroadphaseProxy*>& out);

private:
    struct Box {
        btVector3 lo, hi;
        btBroadphaseProxy* proxy;
    };
    void Rebuild(const btCollisionWorld& world);

    std::vector<Box> boxes_;
    btScalar widest_ = 0;  // the largest extent along x, how far back a scan starts
    bool stale_ = true;
};

}  // namespace eng::bt
