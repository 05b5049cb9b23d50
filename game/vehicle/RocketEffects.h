#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

namespace eng {
class Transform;
}  // namespace eng

// Where the car's effects sit and what they are made from: the anchors on
// the car, the effect templates and the scales of their particles.
struct RocketEffects {
    eng::Handle<eng::Transform> jumpAnchor;
    eng::Prefab jump;
    float jumpScale = 1.0f;
    float secondJumpScale = 1.0f;

    eng::Handle<eng::Transform> smashAnchor;
    eng::Prefab smashInit;
    eng::Prefab smashEnd;
    float smashScale = 1.0f;

    // One continuous flame, impulse burst and back-fire per nozzle.
    std::vector<eng::Handle<eng::Transform>> rocketAnchors;
    eng::Prefab continuousRocket;
    eng::Prefab impulseRocket;
    eng::Prefab backFire;
    float rocketScale = 1.0f;

    std::vector<eng::Handle<eng::Transform>> contrailAnchors;
    eng::Prefab contrail;
};
