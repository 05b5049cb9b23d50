#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"

class DryMinigame;

// The dry minigame's content: collectables and platform elements for
// levels 0 to 6, and its countdowns for levels 0 to 7.
//
// Positions are offsets in metres from the entry point, which lies in the
// east of the arena with the car arriving from the south-south-west; every
// layout stays inside x -20..25 and z -14..62 of it, west of the
// quarter-pipe and south of the north-east dome.
//
// A layout is a string of stations, each a collectable to take in turn:
// on the ground between two pillars that sink behind the car as it takes
// it, or on top of a mesa, reached up a ramp from the south, that sinks
// (ramp and all, with the car on it) as soon as its collectable is taken.
// A few pillars of number 0 stand to the end. Everything rises at the
// start; the levels grow from four stations with one mesa to nine with
// two, on clocks that shrink against the distance.
class DryLayouts {
public:
    struct Layout {
        std::vector<eng::Vector3> collectables;
        std::vector<eng::Vector3> positions;
        std::vector<int> types;
        std::vector<int> numbers;
    };

    static std::array<Layout, 7> All();
    static std::vector<float> Countdowns();
    static void Apply(DryMinigame& minigame, eng::Vector3 centre);
};
