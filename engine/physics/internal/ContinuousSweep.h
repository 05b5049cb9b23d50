#pragma once

#include "engine/physics/internal/Forward.h"

namespace eng::bt {

// Keeps fast bodies from passing through thin walls: after the step it
// sweeps the body's inner sphere from where it started the step to where
// the step left it, and when the sphere would have gone through a static
// or kinematic solid, puts the body back where the sphere met it.
class ContinuousSweep {
public:
    explicit ContinuousSweep(PhysicsWorld& world) : world_(world) {}
    void Run(Rigidbody& rb);

private:
    PhysicsWorld& world_;
};

}  // namespace eng::bt
