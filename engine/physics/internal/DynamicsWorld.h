#pragma once

#include <vector>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Forward.h"

namespace eng::bt {

// Bullet's dynamics world without two of its walks over every object on
// every step. Bullet refreshes the bounds of each active object and saves
// the pose of each awake kinematic body; of the objects we give it only
// rigid bodies are ever active (a standalone collider is static and joins
// asleep for good: PhysicsWorld moves it by hand), so these walks need to
// visit only `bodies`. They visit the active ones in the world's own order,
// so Bullet's broadphase sees the same updates in the same order as when
// it walks everything, and a few hundred static colliders cost the step
// nothing here.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher& dispatcher, btBroadphaseInterface& broadphase, btConstraintSolver& solver,
                  btCollisionConfiguration& config, const std::vector<Rigidbody*>& bodies);

    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    const std::vector<Rigidbody*>& bodies_;
    std::vector<btRigidBody*> active_;  // kept to spare an allocation per step
};

}  // namespace eng::bt
