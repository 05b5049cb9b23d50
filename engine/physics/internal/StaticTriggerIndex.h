#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Forward.h"
#include "engine/physics/internal/SortedBounds.h"

namespace eng::bt {

// Triggers that stand still (standalone, carried by no body) kept out of
// the simulated world: Bullet visits every object of its world on every
// step (bounds, islands), so a few hundred resting pickups would cost the
// step time even far from any body. Here they sit in a collision world of
// their own that nothing steps (its tree serves the queries) and in sorted
// bounds. Once per step, at the poses the step starts from, each moving
// body looks up the triggers whose bounds meet its swept bounds; each such
// pair runs Bullet's own narrow phase with a persistent manifold in this
// index's dispatcher, exactly as the pair would in the world, so the
// contact events are the same.
class StaticTriggerIndex {
public:
    StaticTriggerIndex(btCollisionConfiguration& config, const std::uint32_t* layerMasks);
    ~StaticTriggerIndex();
    StaticTriggerIndex(const StaticTriggerIndex&) = delete;
    StaticTriggerIndex& operator=(const StaticTriggerIndex&) = delete;

    // The collider's object is ready: shape, flags, layer and pose set.
    void Add(Collider& c, int group, int mask);
    void Remove(Collider& c);
    void Move(Collider& c);
    // The body leaves the world: its pairs and their manifolds go.
    void ForgetBody(const Rigidbody& rb);
    void Update(const std::vector<Rigidbody*>& bodies, float step, const btDispatcherInfo& info);

    btDispatcher& dispatcher() { return dispatcher_; }
    btBroadphaseInterface& broadphase() { return broadphase_; }
    btCollisionWorld& world() { return world_; }
    std::size_t pairCount() const { return pairs_.size(); }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;  // body serial, trigger serial
    struct Pair {
        btBroadphasePair pair;
        bool seen = false;
    };

    void FindPairs(Rigidbody& rb, float step);
    std::map<Key, Pair>::iterator Drop(std::map<Key, Pair>::iterator it);

    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    const std::uint32_t* layerMasks_;
    SortedBounds bounds_;                   // finds the triggers near a body
    std::vector<btBroadphaseProxy*> near_;  // kept to spare an allocation per look-up
    std::map<Key, Pair> pairs_;             // by body, then trigger, in creation order
};

}  // namespace eng::bt
