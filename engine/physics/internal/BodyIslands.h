#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Forward.h"

namespace eng::bt {

// Bullet's island manager without its two walks over every object of the
// world on every step. Before and after finding the islands it stamps
// each object: non-static bodies with their island, every object with
// "no solver body yet"; a static object gets "no island" each time, which
// is what it holds from the start and what nothing else changes. So only
// `bodies` need visiting, in the order of the world's object array, which
// numbers the islands as Bullet does.
class BodyIslands : public btSimulationIslandManager {
public:
    explicit BodyIslands(const std::vector<Rigidbody*>& bodies) : bodies_(bodies) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    const std::vector<Rigidbody*>& bodies_;
    std::vector<btRigidBody*> ordered_;  // the bodies in the world's order, for both stamps
};

}  // namespace eng::bt
