#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

// A quarter-pipe that curls from the floor at `foot` up to vertical toward
// +x, in flat facets on a circle of `radius` (flat faces roll wheels more
// smoothly than a curved mesh's internal edges), then goes on as a wall of
// `wallHeight`. It runs `length` along z, centred on the foot. The facets
// ("Facet <i>") and the wall ("Wall Ride") are children of one object.
struct QuarterPipe {
    std::string name = "Quarter Pipe";
    eng::Vector3 foot{};
    float radius = 10.0f;
    float length = 20.0f;
    int facets = 12;
    float wallHeight = 8.0f;
    eng::MaterialPtr look{};

    eng::GameObject& Build(eng::World& world) const;
};
