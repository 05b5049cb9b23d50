#include "game/garage/ApplyColor.h"

#include "engine/ui/Slider.h"

void ApplyColor::UpdateBodyTotalMaterials(int TotalMaterials) {
    BodyCarTotalMaterials = TotalMaterials;
    UpdateTotal(TotalMaterials);
}

void ApplyColor::RefreshBodyMaterial(eng::Color color, float metallicSliderValue) {
    if (materials.empty() || !materials[0]) return;
    materials[0]->SetColor(kTint, color);
    materials[0]->SetFloat(kMetallic, metallicSliderValue);
    // A car dressed while painting: its stored paint is what closing returns to.
    if (isAlphed) KeepPaint();
}

void ApplyColor::OnSliderValueChanged(float value) {
    if (eng::Material* material = Edited()) material->SetFloat(kMetallic, value);
}

// The slider shows the material's amount before this applier listens to
// it, so loading it does not write the amount back.
void ApplyColor::OnLoadPicker(eng::Material& material) {
    eng::Slider* slider = metallicSlider.get();
    if (!slider) return;
    slider->SetValueWithoutNotify(material.GetFloat(kMetallic));
    if (sliderSubscription_ == 0)
        sliderSubscription_ = slider->onValueChanged.Subscribe([self = eng::Handle<ApplyColor>(this)](float value) {
            if (ApplyColor* paint = self.get()) paint->OnSliderValueChanged(value);
        });
}
