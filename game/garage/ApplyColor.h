#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

// The garage's body paint applier: the body materials of the car on show,
// whose "_TintColor" and "_MetallicAmount" preview the paint. The data
// controller stores what material 0 shows when the player pays; the colour
// picker that edits them comes with the garage's paint window.
class ApplyColor : public eng::Component {
public:
    std::vector<eng::MaterialPtr> materials;
    // How many of the car's body materials the paint window offers.
    int bodyTotalMaterials = 0;

    void UpdateBodyTotalMaterials(int total) { bodyTotalMaterials = total; }
    // Shows a saved paint: material 0 only, the others keep theirs.
    void RefreshBodyMaterial(eng::Color color, float metallic);
};
