#pragma once

#include "engine/core/Component.h"

// Fixes the frame rate the engine aims for and switches the gyroscope off
// as the scene starts.
class FpsManager : public eng::Component {
public:
    int targetFps = 60;

    void Start() override;
};
