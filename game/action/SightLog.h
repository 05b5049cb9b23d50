#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class MinigameTargetMarker;

// Writes what the screen shows a player once a second of real time, as an
// information line of the log: where the car is, which way it faces, how
// fast it goes and whether its wheels touch, and, while a minigame runs,
// its clock and the target the marker points to (with a box's colour). A
// script that plays the game in a window through real key presses reads
// these lines to see.
class SightLog : public eng::Component {
public:
    static constexpr float kPeriod = 1.0f;

    eng::Handle<MinigameTargetMarker> marker;

    void Update() override;
    // The line for the present moment; empty without a car.
    std::string Describe() const;

private:
    float sinceLast_ = kPeriod;
};
