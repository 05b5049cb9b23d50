#pragma once

#include <functional>

#include "engine/math/Vector3.h"

namespace eng {
class GameObject;
}

// Where a car's parts sit: its collision shell, its axles and wheels, the
// tail where the rocket nozzle is, and the code that builds what the
// player sees. The defaults are the arena's test car.
struct CarFrame {
    eng::Vector3 shellSize{1.8f, 0.6f, 4.0f};
    float shellHeight = 0.62f;  // centre of the shell above the car's origin
    float halfTrack = 0.85f;    // wheel centre to the car's middle
    float frontAxle = 1.35f;
    float rearAxle = -1.35f;
    float axleHeight = 0.2f;
    float wheelRadius = 0.36f;
    float tail = -2.05f;  // z of the rear face
    float nozzleHeight = 0.7f;
    // Builds the visible body, glass, nozzle, lights and wheels on a car
    // whose pivots and anchors exist; empty: the test car's own look.
    std::function<void(eng::GameObject&)> look;
};
