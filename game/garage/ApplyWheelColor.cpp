/*
 * Paints the wheel materials from saved colours, and carries the current colours over when a new
 * wheel model brings its own materials.
 */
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
    // With three old materials and two new ones, only the first two colours carry over.
    const std::size_t n = std::min(materials.size(), wheelMaterials.size());
    for (std::size_t i = 0; i < n; ++i)
        if (materials[i] && wheelMaterials[i] && materials[i] != wheelMaterials[i])
            wheelMaterials[i]->SetColor(kTint, materials[i]->GetColor(kTint));
    // Replaced last, because the loop above still reads the colours from the old list.
    materials = wheelMaterials;
}
