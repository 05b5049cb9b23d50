#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ContactTracker.h"

namespace eng {
class Collider;
class Rigidbody;
}  // namespace eng

namespace eng::bt {

// The Bullet world behind a PhysicsSystem and who is in it: rigid bodies
// with the colliders of their compound shapes, standalone colliders
// (static ones and triggers) and the triggers that a body carries along.
// It decides which broadphase group and layer each object joins with, and
// filters pairs by the layer matrix. Lists keep the order of joining,
// which is the order the step visits them in.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return world_; }
    const btDiscreteDynamicsWorld& dynamics() const { return world_; }
    btBroadphaseInterface& broadphase() { return broadphase_; }
    btDispatcher& dispatcher() { return dispatcher_; }
    ContactTracker& contacts() { return contacts_; }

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
    // Follows a standalone collider's transform (rebuilt on a new scale or layer).
    void MoveStandalone(Collider& c);
    // Places a carried trigger where its body took it.
    void MoveFollower(Collider& c);

    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    const std::vector<Collider*>& standalone() const { return standalone_; }
    const std::vector<Collider*>& followers() const { return followers_; }

private:
    struct LayerFilter : btOverlapFilterCallback {
        const std::uint32_t* masks = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };

    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    LayerFilter filter_;
    std::uint32_t layerMasks_[32];
    ContactTracker contacts_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> standalone_;  // static colliders and triggers
    std::vector<Collider*> followers_;   // triggers carried along by a body
};

}  // namespace eng::bt
