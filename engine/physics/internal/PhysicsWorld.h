#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/Forward.h"
#include "engine/physics/internal/StaticTriggerIndex.h"

namespace eng::bt {

// A collider with a Bullet object of its own (a static collider or a
// trigger), with what the step reads to see whether it moved from outside,
// kept side by side so that checking hundreds of them stays cheap.
struct Standalone {
    Collider* collider;
    const Transform* transform;
    const GameObject* object;
    unsigned long stamp;  // the transform's pose stamp when last placed
    int layer;
    bool carried;  // a trigger that its body moves instead
};

// The Bullet world behind a PhysicsSystem and who is in it: rigid bodies
// with the colliders of their compound shapes, standalone colliders
// (static ones and triggers) and the triggers that a body carries along.
// It decides which broadphase group and layer each object joins with, and
// filters pairs by the layer matrix. Lists keep the order of joining,
// which is the order the step visits them in. Triggers that stand still
// go to a StaticTriggerIndex instead of the world, unless
// `indexStaticTriggers` is false.
class PhysicsWorld {
public:
    explicit PhysicsWorld(bool indexStaticTriggers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return world_; }
    const btDiscreteDynamicsWorld& dynamics() const { return world_; }
    btBroadphaseInterface& broadphase() { return broadphase_; }
    btDispatcher& dispatcher() { return dispatcher_; }
    ContactTracker& contacts() { return contacts_; }
    StaticTriggerIndex& staticTriggers() { return triggers_; }

    Vector3 gravity() const { return FromBt(world_.getGravity()); }
    void SetGravity(Vector3 g);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const;
    const std::uint32_t* layerMasks() const { return layerMasks_; }

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    // Rejoins the broadphase after a change of kinematic state or layer;
    // otherwise only refreshes the body's bounds.
    void UpdateBodyFilter(Rigidbody& rb);
    // Follows the transform of standalone collider `i` (rebuilt on a new
    // scale or layer, which moves it to the end of the list).
    void MoveStandalone(std::size_t i);
    // Places a carried trigger where its body took it.
    void MoveFollower(Collider& c);

    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    const std::vector<Standalone>& standalone() const { return standalone_; }
    const std::vector<Collider*>& followers() const { return followers_; }

private:
    struct LayerFilter : btOverlapFilterCallback {
        const std::uint32_t* masks = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);
    void RemoveObject(ColliderState& s);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    LayerFilter filter_;
    std::uint32_t layerMasks_[32];
    const bool indexStaticTriggers_;
    StaticTriggerIndex triggers_{config_, layerMasks_};
    ContactTracker contacts_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Standalone> standalone_;
    std::vector<Collider*> followers_;   // triggers carried along by a body
};

}  // namespace eng::bt
