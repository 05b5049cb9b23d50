#pragma once

#include <vector>

#include "game/garage/PaintApplier.h"

// The garage's wheel paint: the wheel materials, in the order of a car's
// saved wheel colours, and the picker that previews their "_TintColor".
// The data controller stores them all when the player pays.
class ApplyWheelColor : public PaintApplier {
public:
    // How many of the wheel model's materials the paint window offers.
    int wheelTotalMaterials = 0;

    void OnEnable() override { ShowInPicker(Edited()); }
    void ActivateWheelColorApplier() { Activate(); }
    void DeactivateWheelColorApplier() { Deactivate(); }
    void WheelMaterialSwitcher(int direction) { SwitchMaterial(direction, wheelTotalMaterials); }
    void UpdateWheelTotalMaterials(int TotalMaterials);

    // Paints through the materials of a newly mounted wheel model, which
    // take over the colours shown so far.
    void TakeMaterials(const std::vector<eng::MaterialPtr>& wheelMaterials);
    // Shows saved wheel colours: material i gets colour i, as far as both go.
    void RefreshWheelMaterials(const std::vector<eng::Color>& wheelColors);
};
