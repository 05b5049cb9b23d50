#include "game/scenes/QuarterPipe.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/scenes/Block.h"

namespace {
constexpr float kThickness = 0.5f;
}  // namespace

eng::GameObject& QuarterPipe::Build(eng::World& world) const {
    eng::GameObject& pipe = world.CreateGameObject(name);
    const float count = static_cast<float>(facets);
    // A little overlap closes the seams between neighbouring facets.
    const float facetLength = radius * (eng::Mathf::PI / 2.0f) / count + 0.05f;
    for (int i = 0; i < facets; ++i) {
        const float mid = (static_cast<float>(i) + 0.5f) * (90.0f / count);
        const float a = mid * eng::Mathf::Deg2Rad;
        // Facet centres on the circle about the point `radius` above the
        // foot, tilted to its tangent, pushed out by half their thickness.
        const eng::Vector3 onCircle{foot.x + radius * std::sin(a), foot.y + radius - radius * std::cos(a), foot.z};
        const eng::Vector3 outward{std::sin(a), -std::cos(a), 0.0f};
        Block{.name = "Facet " + std::to_string(i),
              .size = {facetLength, kThickness, length},
              .position = onCircle + outward * (kThickness * 0.5f),
              .euler = {0.0f, 0.0f, mid},
              .look = look,
              .parent = &pipe}
            .Build(world);
    }
    Block{.name = "Wall Ride",
          .size = {kThickness, wallHeight, length},
          .position = {foot.x + radius + kThickness * 0.5f, foot.y + radius + wallHeight * 0.5f, foot.z},
          .look = look,
          .parent = &pipe}
        .Build(world);
    return pipe;
}
