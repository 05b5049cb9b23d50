#pragma once

#include "engine/core/Component.h"

// Turns and bobs every pickup below its object: each child's first child
// (the pickup's look) spins about the vertical and rises and falls a
// little, each a bit out of step with its neighbours. The triggers
// themselves stay put.
class PickupSpinner : public eng::Component {
public:
    float degreesPerSecond = 120.0f;
    float bobHeight = 0.15f;
    float bobPerSecond = 1.5f;  // cycles

    void LateUpdate() override;
};
