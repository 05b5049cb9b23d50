#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"

class RaceMinigame;

// The race minigame's content: the ring courses of levels 0 to 6 and its
// countdowns for levels 0 to 7.
//
// Positions are ring centres as offsets in metres from the entry point,
// which lies south of the west kicker with the car arriving from the east
// a little south: every course starts straight on to the west, then swings
// north up the west side, inside x -75..0 and z 0..145 of the entry point,
// clear of the coin square, the pool's ramp, the pool and the dome.
// Ground rings stand kCentreHeight up; a raised ring hangs 1.5 m higher,
// too high to drive through without a hop.
//
// The courses grow from five rings in a gentle curve to twelve rings with
// two raised ones and sharper bends; the clocks grow more slowly than the
// courses, so every level asks for a little more speed. Level 7 and beyond
// replay level 0's course on a clock of its own, tighter than the first.
class RaceCourses {
public:
    static std::array<std::vector<eng::Vector3>, 7> All();
    static std::vector<float> Countdowns();
    static void Apply(RaceMinigame& minigame, eng::Vector3 centre);
};
