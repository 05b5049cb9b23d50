#pragma once

#include "engine/core/Prefab.h"

// The bursts spawned where a pickup is taken: a shower of gold sparks for
// a coin, a larger violet one for a hard-currency gem and a teal one for a
// car part. Each plays once
// when it appears; the manager that spawns it destroys it a few seconds
// later.
class PickupEffects {
public:
    static eng::Prefab CoinCollected();
    static eng::Prefab HardCurrencyCollected();
    static eng::Prefab CarPartCollected();
};
