#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace eng {

// The sun: a directional light shining along its object's forward axis,
// casting shadows over `shadowDistance` metres in front of the camera.
// Of the active and enabled lights, the one enabled first lights the scene.
class Light : public Component {
public:
    Color color{1.0f, 0.95f, 0.85f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0 no darkening .. 1 fully dark
    float shadowDistance = 60.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
