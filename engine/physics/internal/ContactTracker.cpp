/*
 * Bullet's manifolds become events in two phases. Collect sets the last step's pair map aside,
 * refills the map point by point and compares the two by key, queuing events that hold their own
 * copy of the pair; Deliver then empties the queue and calls the components on both sides. Forget
 * is the direct route for a collider that leaves: it takes the collider's pairs out of the map and
 * sends their exits at once, past the queue. As those pairs are gone from the map, the next
 * Collect does not report the same exit again.
 */
#include "engine/physics/internal/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderLookup.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {
namespace {

// Manifold points linger up to Bullet's breaking distance; closer than
// this they count as touching.
constexpr float kTouchDistance = 0.01f;

// The components that hear about a collider's contacts: those on its own
// object and, for a child collider, those on its rigid body's object.
std::vector<Handle<Component>> Receivers(Collider& c) {
    // Handles rather than raw pointers, because one receiver's handler may destroy a later one;
    // DeliverTo checks each handle just before its call.
    std::vector<Handle<Component>> out;
    for (const auto& comp : c.gameObject().components()) out.emplace_back(comp.get());
    Rigidbody* rb = c.attachedRigidbody();
    // Without the object check, a collider on the body's own object would have its components
    // listed, and called, twice.
    if (rb && &rb->gameObject() != &c.gameObject())
        for (const auto& comp : rb->gameObject().components()) out.emplace_back(comp.get());
    return out;
}

}  // namespace

Vector3 ContactTracker::StartVelocity(Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->state().stepStartVelocity : Vector3{};
}

// Bullet may report two colliders in either order, so the serials settle the roles. With c0 of
// serial 7 and c1 of serial 3 the key is {3, 7}, a is c1, and the normal, which pointed toward c0,
// is turned to point toward c1.
void ContactTracker::AddPoint(Collider* c0, Collider* c1, const ContactPoint& onC0, float impulse) {
    const bool swap = c1->state().serial < c0->state().serial;
    Collider* a = swap ? c1 : c0;
    Collider* b = swap ? c0 : c1;
    Pair& pair = current_[Key{a->state().serial, b->state().serial}];
    // A null a means the map lookup has just made this entry; later points of the same pair only
    // add to it.
    if (!pair.a) {
        pair.a = a;
        pair.b = b;
        pair.trigger = a->isTrigger() || b->isTrigger();
    }
    ContactPoint p = onC0;
    if (swap) p.normal = -p.normal;
    p.thisCollider = a;
    p.otherCollider = b;
    pair.contacts.push_back(p);
    // Summed over the points along their normals: impulses 2 and 3, both along (0, 1, 0), give (0,
    // 5, 0). Friction is not part of it.
    pair.impulseOnA += p.normal * impulse;
}

void ContactTracker::AddManifolds(btDispatcher& dispatcher) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // The distance is negative where the shapes overlap, so -0.02 counts as touching while
            // 0.015 is skipped.
            if (pt.getDistance() > kTouchDistance) continue;
            // Looked up per point, not per manifold: a body's shape can hold several colliders, so
            // one manifold may feed several pairs.
            Collider* c0 = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            ContactPoint onC0;
            onC0.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal on B points toward A, here from c1 toward c0, which is the direction
            // AddPoint expects.
            onC0.normal = FromBt(pt.m_normalWorldOnB);
            onC0.separation = pt.getDistance();
            AddPoint(c0, c1, onC0, pt.getAppliedImpulse());
        }
    }
}

void ContactTracker::Collect(std::initializer_list<btDispatcher*> dispatchers) {
    std::map<Key, Pair> previous;
    previous.swap(current_);
    for (btDispatcher* d : dispatchers) AddManifolds(*d);
    for (auto& [key, pair] : current_) {
        const bool known = previous.count(key) > 0;
        if (pair.trigger) {
            // Triggers have no stay event, so a trigger pair that was already known queues
            // nothing.
            if (!known) pending_.push_back({Kind::TriggerEnter, pair});
        } else {
            pending_.push_back({known ? Kind::CollisionStay : Kind::CollisionEnter, pair});
        }
    }
    // The exit carries the previous step's pair, so its contacts and impulse are the last ones
    // recorded.
    for (auto& [key, pair] : previous)
        if (!current_.count(key)) pending_.push_back({pair.trigger ? Kind::TriggerExit : Kind::CollisionExit, pair});
}

void ContactTracker::Deliver() {
    std::vector<Event> events;
    events.swap(pending_);
    for (const Event& e : events) Dispatch(e);
}

void ContactTracker::Dispatch(const Event& e) {
    const bool exit = e.kind == Kind::TriggerExit || e.kind == Kind::CollisionExit;
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    if (!a || !b) return;
    // A pair that ended because a collider left the world had its exit
    // sent then; enters and stays of such a pair are stale.
    if (!exit && (!a->inWorld() || !b->inWorld())) return;
    DeliverTo(*a, *b, e.kind, e.pair, true);
    // The handlers on a's side may have destroyed or removed either collider, so both handles are
    // read again before b's side is told.
    if ((a = e.pair.a.get()) && (b = e.pair.b.get()) && (exit || (a->inWorld() && b->inWorld())))
        DeliverTo(*b, *a, e.kind, e.pair, false);
}

void ContactTracker::DeliverTo(Collider& self, Collider& other, Kind kind, const Pair& pair, bool selfIsA) {
    Handle<Collider> otherHandle(&other);
    Collision collision;
    if (kind == Kind::CollisionEnter || kind == Kind::CollisionStay || kind == Kind::CollisionExit) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = &other.gameObject();
        // Seen from self: if self started the step at 5 along x and other stood still, self's
        // receivers get 5 and other's get -5.
        collision.relativeVelocity = StartVelocity(self) - StartVelocity(other);
        collision.impulse = selfIsA ? pair.impulseOnA : -pair.impulseOnA;
        // Copied by value, since the stored pair keeps a's view for both deliveries.
        for (ContactPoint p : pair.contacts) {
            if (!selfIsA) {
                p.normal = -p.normal;
                std::swap(p.thisCollider, p.otherCollider);
            }
            collision.contacts.push_back(p);
        }
    }
    for (const Handle<Component>& h : Receivers(self)) {
        Component* c = h.get();
        // Checked anew for each receiver: an earlier handler may have disabled this component or
        // destroyed the other collider, which the arguments refer to.
        if (!c || !c->isActiveAndEnabled() || !otherHandle) continue;
        switch (kind) {
            case Kind::TriggerEnter: c->OnTriggerEnter(other); break;
            case Kind::TriggerExit: c->OnTriggerExit(other); break;
            case Kind::CollisionEnter: c->OnCollisionEnter(collision); break;
            case Kind::CollisionStay: c->OnCollisionStay(collision); break;
            case Kind::CollisionExit: c->OnCollisionExit(collision); break;
        }
    }
}

// The ended pairs leave the map before any handler runs, so a handler that removes another
// collider can enter Forget again without upsetting the loop. Dispatch lets these exits through
// although the collider is already marked as out of the world.
void ContactTracker::Forget(Collider& c) {
    std::vector<Pair> ended;
    for (auto it = current_.begin(); it != current_.end();) {
        if (it->second.a.get() == &c || it->second.b.get() == &c) {
            ended.push_back(std::move(it->second));
            it = current_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pair& p : ended) Dispatch({p.trigger ? Kind::TriggerExit : Kind::CollisionExit, p});
}

}  // namespace eng::bt
