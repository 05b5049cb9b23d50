#include "game/garage/ApplyWheelColor.h"

#include <algorithm>

void ApplyWheelColor::RefreshWheelMaterials(const std::vector<eng::Color>& wheelColors) {
    const std::size_t n = std::min(materials.size(), wheelColors.size());
    for (std::size_t i = 0; i < n; ++i)
        if (materials[i]) materials[i]->SetColor("_TintColor", wheelColors[i]);
}

void ApplyWheelColor::TakeMaterials(const std::vector<eng::MaterialPtr>& wheelMaterials) {
    const std::size_t n = std::min(materials.size(), wheelMaterials.size());
    for (std::size_t i = 0; i < n; ++i)
        if (materials[i] && wheelMaterials[i] && materials[i] != wheelMaterials[i])
            wheelMaterials[i]->SetColor("_TintColor", materials[i]->GetColor("_TintColor"));
    materials = wheelMaterials;
}
