#pragma once

#include "engine/math/Color.h"

namespace eng {

// Sky, ambient light and distance fog of a scene, in gamma-space colours.
// The fog fades toward the horizon colour so that far things melt into the
// sky.
struct SkySettings {
    Color top{0.10f, 0.30f, 0.78f, 1.0f};
    Color horizon{1.0f, 0.80f, 0.58f, 1.0f};
    Color ground{0.42f, 0.38f, 0.34f, 1.0f};
    float ambientIntensity = 0.9f;
    float fogStart = 30.0f;     // metres from the camera before fog begins
    float fogDensity = 0.008f;  // per metre beyond fogStart
};

}  // namespace eng
