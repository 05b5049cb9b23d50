/*
 * Runs the fixed physics step and passes settings and queries on to the Bullet world it owns. A
 * step brings outside poses in, updates the static trigger index, simulates, writes poses back,
 * and only then gathers and delivers contacts. Handlers therefore see transforms that already hold
 * the step's result.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/World.h"
#include "engine/physics/internal/PhysicsQueries.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/PoseSync.h"

namespace eng {

PhysicsSystem::PhysicsSystem(StaticTriggers staticTriggers)
    : world_(std::make_unique<bt::PhysicsWorld>(staticTriggers == StaticTriggers::Indexed)) {}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
    return world.AddSystem<PhysicsSystem>();
}

Vector3 PhysicsSystem::gravity() const { return world_->gravity(); }

void PhysicsSystem::SetGravity(Vector3 g) { world_->SetGravity(g); }

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) { world_->IgnoreLayerCollision(a, b, ignore); }

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return !world_->LayersCollide(a, b); }

void PhysicsSystem::FixedStep(World& world, float step) {
    // A step of zero or less does nothing at all: lastStep_ and stepCount_ keep their values.
    if (step <= 0.0f) return;
    lastStep_ = step;
    bt::PoseSync poses(*world_);
    poses.BeforeStep(step, world.changes());
    // The index meets the triggers at the poses Bullet's own collision
    // detection sees at the start of its step.
    world_->staticTriggers().Update(world_->bodies(), step, world_->dynamics().getDispatchInfo());
    // With zero substeps allowed, Bullet advances once by exactly the time given, instead of
    // saving up time and interpolating.
    world_->dynamics().stepSimulation(step, 0, step);
    poses.AfterStep();
    ++stepCount_;
    // Static triggers have a dispatcher of their own, so contacts of both must be collected
    // together before delivery puts them in order.
    world_->contacts().Collect({&world_->dispatcher(), &world_->staticTriggers().dispatcher()});
    world_->contacts().Deliver();
}

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                            std::uint32_t layerMask, QueryTriggers triggers, const Rigidbody* ignore) const {
    return bt::PhysicsQueries(*world_).Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignore);
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask,
                                                    QueryTriggers triggers) const {
    return bt::PhysicsQueries(*world_).OverlapSphere(centre, radius, layerMask, triggers);
}

}  // namespace eng
