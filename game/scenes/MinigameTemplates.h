#pragma once

#include "engine/core/Prefab.h"
#include "engine/math/Color.h"

// The templates the minigames and the domes spawn: the destruction boxes
// (2 m trigger cubes in clean white, blue, green and red with an icon on
// every face), their breaking effects, the entry points' idle glow and
// start explosion in each minigame type's colour, and the dome's impact
// flash, and the dry minigame's collectables. Colour indexes and minigame
// types as in DestructionMinigame and MinigameBuilder.
class MinigameTemplates {
public:
    static constexpr float kBoxSize = 2.0f;

    static eng::Color BoxColour(int colour);
    static eng::Color TypeColour(int miniGameType);

    static eng::Prefab Box(int colour);
    // Shards of the box's colour; the red box's is a fiery blast.
    static eng::Prefab BreakEffect(int colour);
    static eng::Prefab IdleEffect(int miniGameType);
    // A burst with a child "Embers" that the manager sends towards the
    // first collectable.
    static eng::Prefab ExplosionEffect(int miniGameType);
    // A flat glowing cap whose up axis is the impact normal; its renderer's
    // colour is faded by the dome force applier.
    static eng::Prefab DomeFlash();
    // A spinning amber crystal under a beam of light that shows it from
    // across the arena, in a trigger sphere; the last one of a level is
    // larger, red-gold and sparkles. Placed at its centre, kDryHeight above
    // the surface it hovers over.
    static eng::Prefab DryCollectable(bool final);
    static constexpr float kDryHeight = 1.3f;
};
