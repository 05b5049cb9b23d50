/*
 * Picks the damping by testing water, then air, then floor; a speed exactly at the limit adds no
 * linear drag.
 */
#include "game/vehicle/DragRule.h"

DragRule::Damping DragRule::For(const Settings& s, int groundedWheels, float speed, bool inWater) {
    if (inWater) return {s.waterDrag, s.waterAngularDrag};
    if (groundedWheels <= 2) return {speed > s.maxVelocityOnAir ? s.airDragOnMaxVelocity : 0.0f, s.angularDragOnAir};
    return {speed > s.maxVelocityOnFloor ? s.floorDragOnMaxVelocity : 0.0f, 0.0f};
}
