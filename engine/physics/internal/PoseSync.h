#pragma once

#include "engine/physics/internal/Forward.h"

namespace eng::bt {

// Carries poses across the step between the objects' transforms and the
// Bullet world. Before the step it takes what was set from outside
// (teleports, kinematic moves, moved static colliders, layer changes) and
// applies damping; after it, it sweeps fast bodies, writes the bodies'
// poses to their transforms and moves the triggers they carry. Standalone
// colliders are looked at only after a watched change (see
// Transform::Watch) on the world's change clock.
class PoseSync {
public:
    explicit PoseSync(PhysicsWorld& world) : world_(world) {}
    void BeforeStep(float step, const ChangeClock& changes);
    void AfterStep();

private:
    void TakeBodyPose(Rigidbody& rb, float step);
    PhysicsWorld& world_;
};

}  // namespace eng::bt
