#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

// A solid box that is seen as it collides: a box collider and a box mesh of
// the same size. Named fields, so that size and position cannot swap:
//   Block{.name = "Ramp", .size = {6, 0.6f, 9}, .position = {0, 1, 40}, .look = sand}.Build(world)
// Position and angles are local to `parent` when there is one.
struct Block {
    std::string name;
    eng::Vector3 size{};
    eng::Vector3 position{};
    eng::Vector3 euler{};
    eng::MaterialPtr look{};
    eng::GameObject* parent = nullptr;

    eng::GameObject& Build(eng::World& world) const;
};
