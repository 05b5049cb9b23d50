#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/action/PlatformElements.h"
#include "game/action/RingCourseMinigame.h"

// The minigame of a course of rings among obstacles that rise out of the
// ground and sink again, first in, first out: each platform element is
// bound to a number of rings passed, rises when that many have been passed
// and sinks two rings later. One ring stands at a time; passing the last
// completes the minigame. This minigame plays no sounds of its own.
//
// Every ring passed starts an element run, and runs may overlap. A run
// acts for the count it was started at and belongs to its play: one that
// wakes in a later play, or after the end, stops there, so a quick restart
// raises each element once.
class ObstaclesFifoMinigame : public RingCourseMinigame {
public:
    std::vector<eng::Vector3> collectablePositionsL0, collectablePositionsL1, collectablePositionsL2,
        collectablePositionsL3, collectablePositionsL4, collectablePositionsL5, collectablePositionsL6;
    // The obstacles: their tables by level (numbers: rings passed when
    // each rises, in ascending order), the level's and those standing.
    PlatformElements elements;
    // Each element's Euler angles in degrees, by level, beside the tables
    // of `elements`.
    std::vector<eng::Vector3> platformElementRotationL0, platformElementRotationL1, platformElementRotationL2,
        platformElementRotationL3, platformElementRotationL4, platformElementRotationL5, platformElementRotationL6;
    std::vector<eng::Vector3> platformElementRotationCurrent;

    void StartMinigame() override;
    // One run: raises the elements of `count` and sinks those of two rings
    // before, in index order.
    eng::Routine SpawnOrDestroyPlatformElements(int run, int count);

    std::vector<eng::Vector3>& CourseOfLayout(int layout);
    std::vector<eng::Vector3>& RotationsOfLayout(int layout);

protected:
    void OnRingPassed(int passed) override;
};
