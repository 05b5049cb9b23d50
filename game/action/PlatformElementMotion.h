#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace eng {
class Transform;
class World;
}  // namespace eng

// How the platform elements of the dry and the obstacles minigames come
// and go: each rises out of the ground to its resting height, overshooting
// a little before it settles, and sinks back with a slight lift before it
// goes down.
class PlatformElementMotion {
public:
    // Spawns the template of `type` at the x and z of `resting` and the
    // height `from`, turned by `euler` (degrees), under `parent`, and tweens
    // it up to the height of `resting` over `duration`. None, logged, when
    // the type has no template or there is no parent.
    static eng::Transform* Rise(eng::World& world, const std::vector<eng::Prefab>& templates, int type,
                                eng::Vector3 resting, eng::Vector3 euler, eng::Transform* parent, float from,
                                float duration);
    // Tweens `element` down to the height `to` over `duration`, cutting a
    // rise short, and destroys it `destroyAfter` seconds from now.
    static void Sink(eng::Transform& element, float to, float duration, float destroyAfter);
};
