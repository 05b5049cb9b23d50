/*
 * Keeps body-trigger pairs alive from step to step, so that each pair's collision algorithm, and
 * the manifold in it, carries over. Update clears the seen marks, lets FindPairs mark or create
 * the pairs that meet now, drops the rest and runs Bullet's near callback on what remains. Pairs
 * hold raw proxy pointers, so a trigger must leave through Remove and a body through ForgetBody
 * before its object is destroyed.
 */
#include "engine/physics/internal/StaticTriggerIndex.h"

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/internal/CollisionGroups.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {
namespace {

std::uint64_t SerialOf(const btBroadphaseProxy& trigger) {
    const auto* object = static_cast<const btCollisionObject*>(trigger.m_clientObject);
    return static_cast<const Collider*>(object->getUserPointer())->state().serial;
}

}  // namespace

StaticTriggerIndex::StaticTriggerIndex(btCollisionConfiguration& config, const std::uint32_t* layerMasks)
    : dispatcher_(&config), world_(&dispatcher_, &broadphase_, &config), layerMasks_(layerMasks) {}

// A Bullet pair does not free its algorithm, so this is done here, while dispatcher_ still exists.
StaticTriggerIndex::~StaticTriggerIndex() {
    while (!pairs_.empty()) Drop(pairs_.begin());
}

void StaticTriggerIndex::Add(Collider& c, int group, int mask) {
    world_.addCollisionObject(c.state().object.get(), group, mask);
    bounds_.MarkStale();
}

void StaticTriggerIndex::Remove(Collider& c) {
    const std::uint64_t serial = c.state().serial;
    // The trigger is the second half of the key, so its pairs are scattered and the whole map is
    // scanned. They go before the object does, since they point at its proxy.
    for (auto it = pairs_.begin(); it != pairs_.end();) it = it->first.second == serial ? Drop(it) : std::next(it);
    world_.removeCollisionObject(c.state().object.get());
    bounds_.MarkStale();
}

void StaticTriggerIndex::Move(Collider& c) {
    world_.updateSingleAabb(c.state().object.get());
    bounds_.MarkStale();
}

void StaticTriggerIndex::ForgetBody(const Rigidbody& rb) {
    const std::uint64_t serial = rb.state().serial;
    // Keys sort by body first and 0 is the lowest trigger serial, so this starts at the body's
    // first pair.
    for (auto it = pairs_.lower_bound({serial, 0}); it != pairs_.end() && it->first.first == serial;) it = Drop(it);
}

void StaticTriggerIndex::Update(const std::vector<Rigidbody*>& bodies, float step, const btDispatcherInfo& info) {
    for (auto& [key, pair] : pairs_) pair.seen = false;
    for (Rigidbody* rb : bodies) FindPairs(*rb, step);
    for (auto it = pairs_.begin(); it != pairs_.end();) it = it->second.seen ? std::next(it) : Drop(it);
    const btNearCallback nearCallback = dispatcher_.getNearCallback();
    for (auto& [key, pair] : pairs_) nearCallback(pair.pair, dispatcher_, info);
}

// A body's bounds at the start of the step, stretched along its motion and
// widened by the distance at which Bullet starts keeping contact points.
void StaticTriggerIndex::FindPairs(Rigidbody& rb, float step) {
    BodyState& s = rb.state();
    btRigidBody& body = *s.body;
    btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    // Without a proxy the body is in no broadphase; its old pairs stay unseen and Update drops
    // them.
    if (!proxy) return;
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
    const btVector3 travel = body.getLinearVelocity() * step;
    // Only the side facing the motion grows: for x from 1 to 2 and a travel of -1, lo becomes 0
    // and hi stays 2.
    lo.setMin(lo + travel);
    hi.setMax(hi + travel);
    const btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    bounds_.Overlapping(world_, lo - slack, hi + slack, near_);
    for (btBroadphaseProxy* trigger : near_) {
        if (!PairsWith(*proxy, *trigger, layerMasks_)) continue;
        Pair& pair = pairs_[{s.serial, SerialOf(*trigger)}];
        // The body's proxy changes when it rejoins the world with a new
        // filter; its object, which the manifold holds, stays.
        pair.pair.m_pProxy0 = proxy;
        pair.pair.m_pProxy1 = trigger;
        pair.seen = true;
    }
}

std::map<StaticTriggerIndex::Key, StaticTriggerIndex::Pair>::iterator StaticTriggerIndex::Drop(
    std::map<Key, Pair>::iterator it) {
    if (btCollisionAlgorithm* algorithm = it->second.pair.m_algorithm) {
        // The algorithm sits in memory from the dispatcher: its destructor gives back the
        // manifold, then the memory is freed.
        algorithm->~btCollisionAlgorithm();
        dispatcher_.freeCollisionAlgorithm(algorithm);
    }
    return pairs_.erase(it);
}

}  // namespace eng::bt
