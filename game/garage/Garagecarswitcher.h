#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

// The garage's car switcher: the car models in car-list order and the
// index of the car on show. The data controller reads both; paging and
// dressing the model on the platform come with the garage scene.
class Garagecarswitcher : public eng::Component {
public:
    std::vector<eng::Prefab> modelPrefabs;
    int currentIndex = 0;
};
