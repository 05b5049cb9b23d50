#pragma once

#include "engine/core/Prefab.h"

// The platform elements that rise out of the floor in the dry and the
// obstacles minigames. Each stands on its origin (a resting height of 0 is
// on the floor) and carries a kinematic body, so that an element rising
// under the car lifts it instead of swallowing it.
//
// Dry elements are sun-baked terracotta with a yellow rim: a mesa to drive
// onto, a ramp up to its height, a wall and a pillar. Obstacles are dark
// graphite with violet glowing edges: a barrier, a ramp, a pillar and a
// low block to jump.
class PlatformTemplates {
public:
    enum DryType { kMesa, kDryRamp, kDryWall, kDryPillar, kDryTypes };
    enum ObstacleType { kBarrier, kObstacleRamp, kObstaclePillar, kObstacleBlock, kObstacleTypes };

    // A mesa is kMesaSize square and kLift high; its ramp climbs kLift over
    // kRampLength, rising along its +z.
    static constexpr float kMesaSize = 8.0f;
    static constexpr float kLift = 2.0f;
    static constexpr float kRampLength = 8.0f;
    static constexpr float kWallLength = 10.0f;
    static constexpr float kBarrierLength = 8.0f;

    static eng::Prefab DryElement(int type);
    static eng::Prefab ObstacleElement(int type);
};
