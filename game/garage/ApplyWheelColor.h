#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

// The garage's wheel paint applier: the wheel materials, in the order of a
// car's saved wheel colours, whose "_TintColor" previews the paint. The
// colour picker that edits them comes with the garage's paint window.
class ApplyWheelColor : public eng::Component {
public:
    std::vector<eng::MaterialPtr> materials;
    // How many of the wheel model's materials the paint window offers.
    int wheelTotalMaterials = 0;

    void UpdateWheelTotalMaterials(int total) { wheelTotalMaterials = total; }

    // Paints through the materials of a newly mounted wheel model, which
    // take over the colours shown so far.
    void TakeMaterials(const std::vector<eng::MaterialPtr>& wheelMaterials);
    // Shows saved wheel colours: material i gets colour i, as far as both go.
    void RefreshWheelMaterials(const std::vector<eng::Color>& wheelColors);
};
