#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

// The look of a surface, written with named fields so that a call says what
// it sets and a swapped pair does not compile:
//   Paint{.name = "Ramp Paint", .color = {0.98f, 0.5f, 0.16f}, .roughness = 0.65f}.Make()
// Fields start at the standard shader's own starting values.
struct Paint {
    std::string name = "Material";
    eng::Color color = eng::Color::white();
    eng::Color tint = eng::Color::white();  // "_TintColor", the paint over the base colour
    float metallic = 0.0f;
    float roughness = 0.6f;
    eng::Color emission = eng::Color::black();
    float tileSize = 0.0f;  // metres per floor tile, 0 for none
    eng::BlendMode blend = eng::BlendMode::Opaque;
    bool lit = true;
    bool doubleSided = false;

    eng::MaterialPtr Make() const;
};
