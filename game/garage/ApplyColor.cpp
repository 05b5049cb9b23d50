#include "game/garage/ApplyColor.h"

void ApplyColor::RefreshBodyMaterial(eng::Color color, float metallic) {
    if (materials.empty() || !materials[0]) return;
    materials[0]->SetColor("_TintColor", color);
    materials[0]->SetFloat("_MetallicAmount", metallic);
}
