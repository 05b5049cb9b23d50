#include "game/garage/ApplyWheelColor.h"

#include <algorithm>

void ApplyWheelColor::UpdateWheelTotalMaterials(int TotalMaterials) {
    wheelTotalMaterials = TotalMaterials;
    UpdateTotal(TotalMaterials);
}

void ApplyWheelColor::RefreshWheelMaterials(const std::vector<eng::Color>& wheelColors) {
    const std::size_t n = std::min(materials.size(), wheelColors.size());
    for (std::size_t i = 0; i < n; ++i)
        if (materials[i]) materials[i]->SetColor(kTint, wheelColors[i]);
    // A car dressed while painting: its stored paint is what closing returns to.
    if (isAlphed) KeepPaint();
}

void ApplyWheelColor::TakeMaterials(const std::vector<eng::MaterialPtr>& wheelMaterials) {
    if (wheelMaterials == materials) return;
    const std::size_t n = std::min(materials.size(), wheelMaterials.size());
    for (std::size_t i = 0; i < n; ++i)
        if (materials[i] && wheelMaterials[i] && materials[i] != wheelMaterials[i])
            wheelMaterials[i]->SetColor(kTint, materials[i]->GetColor(kTint));
    // A model's materials are shared by every copy of it, the fitted wheels
    // in the arena too: an unpaid preview goes with the model on show and
    // leaves the one put away in the paint it had.
    if (isAlphed) PutBackKept(materials);
    materials = wheelMaterials;
}
