#pragma once

#include "engine/core/Handle.h"
#include "game/garage/PaintApplier.h"

namespace eng {
class Slider;
}

// The garage's body paint: the body materials of the car on show, the
// picker that previews their "_TintColor" and the slider of their
// "_MetallicAmount". The data controller stores what material 0 shows when
// the player pays; the car switcher puts the stored paint back.
class ApplyColor : public PaintApplier {
public:
    // Optional: without it the metallic amount is left alone.
    eng::Handle<eng::Slider> metallicSlider;
    // How many of the car's body materials the paint window offers.
    int BodyCarTotalMaterials = 0;

    void ActivateBodyColorApplier() { Activate(); }
    void DeactivateBodyColorApplier() { Deactivate(); }
    void BodyMaterialSwitcher(int direction) { SwitchMaterial(direction, BodyCarTotalMaterials); }
    void UpdateBodyTotalMaterials(int TotalMaterials);
    // Shows a saved paint: material 0 only, the others keep theirs.
    void RefreshBodyMaterial(eng::Color color, float metallicSliderValue);
    void OnSliderValueChanged(float value);

protected:
    void OnLoadPicker(eng::Material& material) override;

private:
    int sliderSubscription_ = 0;
};
