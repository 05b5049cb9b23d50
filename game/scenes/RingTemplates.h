#pragma once

#include "engine/core/Prefab.h"

// The rings of the race and the obstacles courses, and the dissolves left
// where they were passed. A ring is a glowing torus standing upright with
// a veil of fire inside it (its child "Fire Circle") and a trigger sphere
// filling it; it turns to show its full circle to the camera. Each
// minigame has its own colours, and the last ring of a course its own
// look: race rings are cyan, the race's last ring gold; obstacle rings
// violet, their last ring white hot.
//
// Course positions are ring centres: kCentreHeight above the floor for a
// ring on the ground.
class RingTemplates {
public:
    static constexpr float kRadius = 2.8f;
    static constexpr float kTriggerRadius = 3.5f;
    static constexpr float kCentreHeight = 3.0f;

    // By minigame type (MinigameBuilder::kRace or kObstacles).
    static eng::Prefab Ring(int miniGameType, bool final);
    static eng::Prefab Dissolve(int miniGameType, bool final);
};
