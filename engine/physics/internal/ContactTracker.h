#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactPoint.h"

class btDispatcher;

namespace eng::bt {

// Turns the contact manifolds Bullet leaves after a step into per-collider
// pairs, compares them with the previous step's and delivers enter, stay
// and exit events. Events are gathered first and delivered afterwards, so
// handlers may deactivate or destroy anything: a pair whose collider left
// the world meanwhile is skipped, and its exit has already been sent.
class ContactTracker {
public:
    void Collect(btDispatcher& dispatcher);
    void Deliver();
    // The collider leaves the world: its pairs end now, with exit events.
    void Forget(Collider& c);
    std::size_t pairCount() const { return current_.size(); }

private:
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    struct Key {
        std::uint64_t a, b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return std::hash<std::uint64_t>()(k.a * 0x9e3779b97f4a7c15ull ^ k.b); }
    };
    // Contacts and impulse are seen from `a`: normals point from b toward a.
    struct Pair {
        Handle<Collider> a, b;
        bool trigger = false;
        std::vector<ContactPoint> contacts;
        Vector3 impulseOnA;
    };
    struct Event {
        Kind kind;
        Pair pair;
    };

    static Vector3 StartVelocity(Collider& c);
    void AddPoint(Collider* c0, Collider* c1, const ContactPoint& onC0, float impulse);
    void Dispatch(const Event& e);
    void DeliverTo(Collider& self, Collider& other, Kind kind, const Pair& pair, bool selfIsA);

    std::unordered_map<Key, Pair, KeyHash> current_;
    std::vector<Event> pending_;
};

}  // namespace eng::bt
