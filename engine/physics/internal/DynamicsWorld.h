#pragma once

#include <vector>

#include "engine/physics/internal/BodyIslands.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Forward.h"

namespace eng::bt {

// Bullet's dynamics world without its walks over every object on every
// step. Bullet refreshes the bounds of each active object, saves the pose
// of each awake kinematic body and stamps islands on every object (see
// BodyIslands); of the objects we give it only rigid bodies are ever
// active (a standalone collider is static and joins asleep for good:
// PhysicsWorld moves it by hand), so these walks need to visit only
// `bodies`. They visit them in the world's own order, so Bullet's
// broadphase and solver see the same updates in the same order as when it
// walks everything, and a few hundred static colliders cost the step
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
    BodyIslands islands_;
    std::vector<btRigidBody*> active_;  // kept to spare an allocation per step
};

}  // namespace eng::bt
