/*
 * Creates a collider's Bullet shape on demand and moves the collider in and out of its world's
 * physics, with inWorld guarding both directions.
 */
#include "engine/physics/internal/ColliderState.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/Serial.h"
#include "engine/physics/PhysicsSystem.h"

namespace eng::bt {

ColliderState::ColliderState(Collider& c) : owner(c), serial(NextSerial()) {}
ColliderState::~ColliderState() = default;

void ColliderState::Join() {
    if (inWorld) return;
    world = &PhysicsSystem::Of(owner.world()).backend();
    world->AddCollider(owner);
}

void ColliderState::Leave() {
    if (inWorld && world) world->RemoveCollider(owner);
}

void ColliderState::Rebuild() {
    const bool wasIn = inWorld;
    if (wasIn) Leave();
    // Leaving comes first, so that the world has let go of the collider before its shape is freed.
    shape.reset();
    if (wasIn) Join();
}

btCollisionShape* ColliderState::EnsureShape() {
    const Vector3 scale = owner.transform().lossyScale();
    if (!shape || scale != builtScale) {
        // This frees the old shape, so a compound must have dropped it beforehand, as
        // BodyState::RebuildShape does.
        shape = owner.BuildShape(scale);
        builtScale = scale;
    }
    return shape.get();
}

float ColliderState::Volume() const { return owner.Volume(owner.transform().lossyScale()); }

bool ColliderState::concave() const { return owner.isConcave(); }

}  // namespace eng::bt
