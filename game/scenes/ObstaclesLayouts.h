#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"

class ObstaclesFifoMinigame;

// The obstacles minigame's content: ring courses and obstacles for levels
// 0 to 6, and its countdowns for levels 0 to 7.
//
// Positions are offsets in metres from the entry point, which lies east
// of the main straight with the car arriving from the south-south-west;
// every course winds north-east and back east inside x -10..80 and
// z -15..45 of it, clear of the east ramp and west of the quarter-pipe.
//
// Each leg of a course (from the entry point or the ring before to the
// next ring) is guarded by what its letter says, bound to the number of
// rings passed when the leg begins, so that it rises as the leg begins and
// sinks as the car starts the leg after next:
//   g  a gate: two pillars either side of the leg's middle, to drive between;
//   w  a barrier across the leg's middle, offset to one side, to go round;
//   b  a low block across the leg's middle, to jump;
//   r  a ramp a few metres before the ring, which hangs high, to fly through.
// The levels grow from five rings through gates to nine rings with every
// kind; level 7 and beyond replay level 0 on a tighter clock.
class ObstaclesLayouts {
public:
    struct Layout {
        std::vector<eng::Vector3> rings;
        std::vector<eng::Vector3> positions;
        std::vector<eng::Vector3> rotations;
        std::vector<int> types;
        std::vector<int> numbers;
    };

    static std::array<Layout, 7> All();
    static std::vector<float> Countdowns();
    static void Apply(ObstaclesFifoMinigame& minigame, eng::Vector3 centre);
};
