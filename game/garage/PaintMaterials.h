#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

// On a car or wheel model: the materials that paint reaches, in the order
// the paint appliers and the saved colours use (a car's body first; a
// wheel's rim, then its tyre). A model's copies share them, so paint shown
// on one wheel shows on all four and goes with the car into the arena.
class PaintMaterials : public eng::Component {
public:
    std::vector<eng::MaterialPtr> materials;
};
