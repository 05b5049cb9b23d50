#pragma once

#include <vector>

#include "engine/math/Vector3.h"

// What the arena's minigames cost and pay, by level (how often the
// minigame has been completed), for levels 0 to 7; all four minigames share
// these tables. A farming series of a minute brings a few hundred coins, so
// the first entry is one good series away, and each level pays back about
// two and a half times its fee in coins plus hard currency and power-ups,
// which buy what coins cannot. Level 7 stands for every level after the
// last layout: a steady, repeatable run, cheaper than level 6 and paying
// less than it, since the layouts repeat from there on.
class MinigameEconomy {
public:
    // Entry points glow while their minigame's level is at most this: once
    // every layout has been played they stay dark, yet still start.
    static constexpr int kMaxLevels = 6;

    static std::vector<float> EntryCosts();
    // x coins, y hard currency, z power-ups.
    static std::vector<eng::Vector3> Rewards();
};
