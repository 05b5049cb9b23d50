#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {
class GameObject;
class MeshRenderer;
}  // namespace eng

// The few calls the car, wheel and showroom models are assembled with: a
// lamp's material, a named child, and a shown mesh placed on a parent.
class CarParts {
public:
    // A material that glows in `emission`, and fades (the light control
    // changes its alpha).
    static eng::MaterialPtr Lamp(const std::string& name, eng::Color color, eng::Color emission);
    static eng::GameObject& Child(eng::GameObject& parent, const std::string& name, eng::Vector3 localPosition = {});
    static eng::MeshRenderer& Show(eng::GameObject& parent, const std::string& name, eng::MeshPtr mesh,
                                   eng::MaterialPtr material, eng::Vector3 position = {}, eng::Vector3 euler = {});
};
