#include "engine/physics/internal/DynamicsWorld.h"

#include <algorithm>

#include "engine/physics/internal/BodyState.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {

DynamicsWorld::DynamicsWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase, btConstraintSolver& solver,
                             btCollisionConfiguration& config, const std::vector<Rigidbody*>& bodies)
    : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &config), bodies_(bodies), islands_(bodies) {
    // The base made an island manager of its own, as it does, and frees it
    // only while it owns it.
    islands_.setSplitIslands(m_islandManager->getSplitIslands());
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = &islands_;
    m_ownsIslandManager = false;
}

void DynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    active_.clear();
    for (Rigidbody* rb : bodies_)
        if (rb->state().body->isActive()) active_.push_back(rb->state().body.get());
    std::sort(active_.begin(), active_.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
    for (btRigidBody* body : active_) updateSingleAabb(body);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Each body saves its own pose, so the order does not matter here.
    for (Rigidbody* rb : bodies_) {
        btRigidBody& body = *rb->state().body;
        if (body.getActivationState() != ISLAND_SLEEPING && body.isKinematicObject()) body.saveKinematicState(timeStep);
    }
}

}  // namespace eng::bt
