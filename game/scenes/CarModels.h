#pragma once

#include <string>
#include <vector>

#include "engine/core/Prefab.h"

// The five cars of the game, one per car of the record and in its order,
// each with a silhouette of its own: a compact hatch, a low wide coupe with
// a wing, a tall buggy with a roll cage on big wheels, a long pickup with
// an open bed, and a heavy muscle car with a hood scoop and side pipes.
// Each is the rocket car with its own frame: collision shell, axles and
// wheel size follow the body, so each drives a little differently. Body
// materials carry "_TintColor" and "_MetallicAmount" (body first, then the
// trim); the copies of one model share them, so the garage's paint goes
// with the car into the arena.
class CarModels {
public:
    static constexpr int kCount = 5;

    static std::vector<eng::Prefab> All();
    static eng::Prefab Car(int index);
    // The name the garage shows for car `index`.
    static std::string DisplayName(int index);
    // How many body materials the paint window offers per car.
    static std::vector<int> TotalMaterials();
};
