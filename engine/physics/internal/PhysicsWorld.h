#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/Forward.h"
#include "engine/physics/internal/StaticTriggerIndex.h"

namespace eng::bt {

// A collider with a Bullet object of its own (a static collider or a
// trigger), with what the step reads to see whether it moved from outside,
// kept side by side so that checking hundreds of them stays cheap. The
// transforms of those that no body carries are watched, so that the check
// runs only after a change that may have moved one of them.
struct Standalone {
    Collider* collider;
    Transform* transform;
    const GameObject* object;
    std::uint64_t stamp;  // the transform's pose stamp when last placed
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
    // Follows the transform of standalone collider `i`. True when it was
    // rebuilt for a new scale or layer, which moves it to the end of the list.
    bool MoveStandalone(std::size_t i);
    // Places a carried trigger where its body took it.
    void MoveFollower(Collider& c);
    // False once for each new `lastWatchedChange` of the world's change
    // clock: only then may a standalone collider have been moved, re-parented
    // or given a new layer from outside.
    bool StandaloneUpToDate(std::uint64_t lastWatchedChange);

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
    // It keeps a reference to bodies_, declared further down: it reads the
    // list only when stepped.
    DynamicsWorld world_{dispatcher_, broadphase_, solver_, config_, bodies_};
    LayerFilter filter_;
    std::uint32_t layerMasks_[32];
    const bool indexStaticTriggers_;
    StaticTriggerIndex triggers_{config_, layerMasks_};
    ContactTracker contacts_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Standalone> standalone_;
    std::vector<Collider*> followers_;       // triggers carried along by a body
    std::uint64_t standaloneCheckedAt_ = 0;  // the last watched change looked at
};

}  // namespace eng::bt
