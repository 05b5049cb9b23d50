#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Color.h"

namespace eng {

enum class BlendMode { Opaque, Transparent, Additive };

// Surface settings that renderers share or own. The standard shader reads
// these named properties (and each starts at the value given):
//   "_Color"          base colour                          white
//   "_TintColor"      paint laid over the base colour      white
//   "_MetallicAmount" 0 dielectric .. 1 metal              0
//   "_Roughness"      0 mirror .. 1 matte                  0.6
//   "_EmissionColor"  light given off, may exceed 1 (glow) black
//   "_TileSize"       metres per floor tile, 0 for none    0
// Colours are written as picked (gamma space); the renderer converts them.
// Any other name can be set and read back; reading a property that was
// never set gives transparent black or 0.
class Material {
public:
    explicit Material(std::string name = "Material");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool HasProperty(const std::string& property) const;
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value);
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);

    // "_Color", the colour most code means.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    BlendMode blend = BlendMode::Opaque;
    // Lit by the sun and sky, or showing its colour as it is.
    bool lit = true;
    bool doubleSided = false;

private:
    template <class T>
    using Table = std::vector<std::pair<std::string, T>>;

    std::string name_;
    Table<Color> colors_;
    Table<float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
