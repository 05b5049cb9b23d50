#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector3.h"

class DestructionMinigame;

// The destruction minigame's content: the box layouts of levels 0 to 6 and
// its countdown for levels 0 to 7. Box colours: 0 white (any touch),
// 1 blue (flip), 2 green (smash), 3 red (throws the car, does not count).
//
// Positions are offsets from the entry point in metres, boxes being 2 m
// cubes: ground boxes sit at y = 1, blue ones float at y = 3 so that a jump
// and a flip go through them. Every layout keeps a clear circle of 6 m
// around the entry point, so the car leaves its start trigger before the
// first box, and stays within 30 m so the whole layout is in view.
//
// The levels grow from the five boxes of the first visit (two white, one of
// each skill and one red to learn what red does) to fourteen boxes with
// three reds guarding the rest. Level 7 and beyond replay level 0's layout
// against a shorter clock: a quick run for players who have seen it all.
class DestructionLayouts {
public:
    struct Layout {
        std::vector<eng::Vector3> offsets;
        std::vector<int> types;  // colour of the box at the same offset
    };

    static std::array<Layout, 7> All();
    // Seconds on the clock for levels 0 to 7.
    static std::vector<float> Countdowns();
    // Gives `minigame` the seven layouts placed around `centre` and the
    // countdowns.
    static void Apply(DestructionMinigame& minigame, eng::Vector3 centre);
};
