#pragma once

#include "engine/core/Prefab.h"

// The arena's spawned things: the hard-currency gem, the sparks of a hard
// hit and the splash of a car falling into the pool.
class ArenaTemplates {
public:
    // A violet gem that spins above the floor, inside a trigger tagged
    // "HardCurrency" on the pickups' layer.
    static eng::Prefab HardCurrencyGem();
    // A short spray of hot sparks along the object's forward axis.
    // The part pickup of the car that unlocks by collected items: a trigger
    // on layer 8 tagged "CarPart", under a beam of light.
    static eng::Prefab CarPart();
    static eng::Prefab MetalImpactSparks();
    // A white burst of water thrown up and out.
    static eng::Prefab WaterSplash();
};
