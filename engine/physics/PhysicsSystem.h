#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
class Rigidbody;
class World;
namespace bt {
class PhysicsWorld;
}

// The world's 3D physics, over Bullet. Each physics step of the frame loop
// (after the components' FixedUpdate) it takes poses set from outside,
// applies damping, advances the simulation by exactly the engine's fixed
// step, writes the bodies' poses back to their transforms and then delivers
// the step's contact events: OnTriggerEnter/Exit and OnCollisionEnter/Stay/
// Exit, to the components of both colliders' objects and of the objects of
// their rigid bodies. Nothing in the physics world changes while Bullet
// steps; objects destroyed by a handler go after delivery.
//
// Contact order, the same on every run: a step's enters and stays go out
// before its exits; within each, pairs of colliders go in the order the
// colliders were created (by the pair's older collider, then the younger),
// and each event reaches the older collider's side first. Exits sent at
// once because a collider left the world follow the same pair order.
//
// Layers: objects on layers 0..31 pair unless their layers are set to
// ignore each other. Queries take a mask of layers (bit n = layer n).
//
// Triggers that stand still (no body carries them: pickups, pads, zones)
// cost a step nothing unless a moving body comes near: they are kept in an
// index of their own instead of the simulated world, with the same events
// and queries. `StaticTriggers::InBroadphase` keeps them in the world.
class PhysicsSystem : public WorldSystem {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    enum class StaticTriggers { Indexed, InBroadphase };

    explicit PhysicsSystem(StaticTriggers staticTriggers = StaticTriggers::Indexed);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The world's physics system, added on first use. Worlds should add it
    // up front: systems run in the order they were added, and one added on
    // first use runs after all the others.
    static PhysicsSystem& Of(World& world);

    Vector3 gravity() const;
    void SetGravity(Vector3 g);
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // The nearest hit along the ray within `maxDistance`, skipping the
    // colliders of `ignore` when given.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide,
                 const Rigidbody* ignore = nullptr) const;
    // Every collider touching or inside the sphere, each once.
    std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide) const;

    void FixedStep(World& world, float step) override;
    long stepCount() const { return stepCount_; }
    float lastStep() const { return lastStep_; }

    // The Bullet world behind this system; opaque outside the physics sources.
    bt::PhysicsWorld& backend() { return *world_; }

private:
    std::unique_ptr<bt::PhysicsWorld> world_;
    long stepCount_ = 0;
    float lastStep_ = 0.02f;
};

}  // namespace eng
