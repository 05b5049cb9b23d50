#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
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
//
// Order: a pair's `a` is its older collider (by creation). The enters and
// stays of a step go out first, then its exits, each group by pair: by the
// older collider's creation, then the younger's. Each event reaches `a`'s
// receivers before `b`'s. A collider that leaves the world sends its exits
// in the same pair order.
class ContactTracker {
public:
    // Reads the touching points of every manifold of these dispatchers.
    void Collect(std::initializer_list<btDispatcher*> dispatchers);
    void Deliver();
    // The collider leaves the world: its pairs end now, with exit events.
    void Forget(Collider& c);
    std::size_t pairCount() const { return current_.size(); }

private:
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
    // The creation serials of the pair's colliders, older first.
    struct Key {
        std::uint64_t a, b;
        auto operator<=>(const Key&) const = default;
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
    void AddManifolds(btDispatcher& dispatcher);
    void Dispatch(const Event& e);
    void DeliverTo(Collider& self, Collider& other, Kind kind, const Pair& pair, bool selfIsA);

    std::map<Key, Pair> current_;
    std::vector<Event> pending_;
};

}  // namespace eng::bt
