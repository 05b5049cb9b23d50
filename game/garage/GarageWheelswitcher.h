#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

// The garage's wheel switcher: the wheel models by wheel index and the
// index of the model on show, which the data controller prices and fits.
// Paging and mounting the wheels come with the garage scene.
class GarageWheelswitcher : public eng::Component {
public:
    std::vector<eng::Prefab> wheelPrefabs;
    int currentWheelIndex = 0;
};
