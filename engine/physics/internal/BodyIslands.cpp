/*
 * Numbers the dynamic bodies for Bullet's island search and afterwards writes each one's island
 * back, where the second pass walks the ordered_ list that the first one filled and so depends on
 * running after it.
 */
#include "engine/physics/internal/BodyIslands.h"

#include <algorithm>

#include "engine/physics/internal/BodyState.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {

void BodyIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    ordered_.clear();
    for (Rigidbody* rb : bodies_) ordered_.push_back(rb->state().body.get());
    std::sort(ordered_.begin(), ordered_.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    int index = 0;
    for (btRigidBody* body : ordered_) {
        if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
        body->setCompanionId(-1);
        body->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void BodyIslands::storeIslandActivationState(btCollisionWorld*) {
    int index = 0;
    for (btRigidBody* body : ordered_) {
        if (body->isStaticOrKinematicObject()) {
            body->setIslandTag(-1);
            body->setCompanionId(-2);
            continue;
        }
        // The index matches the first pass because both count only bodies that are neither static
        // nor kinematic: for dynamic, kinematic, dynamic the union-find elements are 0 and 1.
        body->setIslandTag(getUnionFind().find(index));
        // Where islands look the body up again: its place in the world's array.
        getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
        body->setCompanionId(-1);
        ++index;
    }
}

}  // namespace eng::bt
