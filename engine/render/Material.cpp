/*
 * Stores a material's named colours and numbers in two separate tables, each searched from front
 * to back. The constructor fills in the standard names; the setters overwrite an entry or append a
 * new one, and the getters fall back to a default.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace eng {
namespace {

template <class T>
auto FindIn(T& table, const std::string& property) {
    return std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == property; });
}

}  // namespace

Material::Material(std::string name)
    : name_(std::move(name)),
      colors_{{"_Color", Color::white()}, {"_TintColor", Color::white()}, {"_EmissionColor", Color::black()}},
      floats_{{"_MetallicAmount", 0.0f}, {"_Roughness", 0.6f}, {"_TileSize", 0.0f}} {}

// True for the standard names from the start, whichever table holds them.
bool Material::HasProperty(const std::string& property) const {
    return FindIn(colors_, property) != colors_.end() || FindIn(floats_, property) != floats_.end();
}

Color Material::GetColor(const std::string& property) const {
    auto it = FindIn(colors_, property);
    return it == colors_.end() ? Color::clear() : it->second;
}

// Touches only the colour table: setting "_Roughness" here adds a colour of that name and leaves
// the number of the same name at 0.6.
void Material::SetColor(const std::string& property, Color value) {
    if (auto it = FindIn(colors_, property); it != colors_.end())
        it->second = value;
    else
        colors_.emplace_back(property, value);
}

float Material::GetFloat(const std::string& property) const {
    auto it = FindIn(floats_, property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    if (auto it = FindIn(floats_, property); it != floats_.end())
        it->second = value;
    else
        floats_.emplace_back(property, value);
}

}  // namespace eng
