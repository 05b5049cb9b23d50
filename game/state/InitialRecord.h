#pragma once

#include <vector>

#include "game/state/GameData.h"

// The economy's starting tables in one place: a new player's record and
// the garage's prices. The start-up scene gives them to the data
// controller; the garage and action scenes build their car, wheel and
// minigame lists to the same lengths (kCarCount cars, kWheelModelCount
// wheel models, kWheelColorMaterials wheel paint materials, kMinigameCount
// minigames).
class InitialRecord {
public:
    static constexpr int kCarCount = 5;
    static constexpr int kWheelModelCount = 4;
    static constexpr int kWheelColorMaterials = 2;  // rim, tyre
    static constexpr int kMinigameCount = 4;
    static constexpr int kWheelPaintCost = 750;
    static constexpr int kBodyPaintCost = 1200;

    static GameData NewPlayer();
    // Coins per wheel model, in the garage's wheel model order.
    static std::vector<int> WheelCost();
};
