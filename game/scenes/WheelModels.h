#pragma once

#include <vector>

#include "engine/core/Prefab.h"

// The wheel models of the garage, by wheel index, each a tyre and a rim of
// its own shape: a five-spoke street wheel, a chunky off-road wheel with
// tread blocks, a thin racing slick with a flat disc, and a classic
// whitewall with a chrome hubcap. Every model is `kRadius` tall around its
// origin and turns about x; a car scales its pivots to its own wheel size.
// The rim and tyre materials, in that order, are the ones wheel paint
// reaches; the copies of one model share them.
class WheelModels {
public:
    static constexpr int kCount = 4;
    static constexpr float kRadius = 0.36f;

    static std::vector<eng::Prefab> All();
    static eng::Prefab Street();
    static eng::Prefab OffRoad();
    static eng::Prefab Slick();
    static eng::Prefab Classic();
};
