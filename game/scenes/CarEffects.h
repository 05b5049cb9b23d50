#pragma once

#include <string>

#include "engine/core/Prefab.h"

// The car's effect templates as a player sees them from the chase camera.
// Each template's own particle system carries the loop, duration and
// play-on-awake that the car's logic reads (emitting means burning); its
// children add the look.
class CarEffects {
public:
    // A rocket's flame out of the nozzle, backwards: a white-hot core, an
    // orange body streaking behind, a soft halo and a pool of light on the
    // ground (see RocketFlame). `scale` sizes it against the continuous burn.
    static eng::Prefab Flame(const std::string& name, bool loop, float duration, float rate, float scale);
    // The impulse: a larger flame that lasts `duration`, with a ring of
    // sparks thrown back at its start.
    static eng::Prefab Impulse(const std::string& name, float duration);
    // A landing smash: a flash ring skimming the ground and a dust cloud
    // rolling out and up, both left where the car landed.
    static eng::Prefab SmashLanding(const std::string& name, float duration);
};
