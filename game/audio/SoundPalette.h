#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// The game's sounds, synthesised in code with one palette: bright chimes in
// C major for gains, low square buzzes for refusals, wooden ticks for the
// clocks, swept noise for jumps, flips, rockets and water. Each clip is
// built the first time it is asked for and shared from then on. Besides the
// names the sound lists play, it makes clips for effects with a source of
// their own: "Splash" (the car in water), "Dome Impact" (a dome throwing the
// car back) and "Engine Hum" (a loop to pitch with the motor's speed).
class SoundPalette {
public:
    // The clip of a sound name; null, with a warning, for a name the
    // palette has no recipe for.
    static std::shared_ptr<const eng::AudioClip> Clip(const std::string& name);
    // Every name the palette can make, in a stable order.
    static std::vector<std::string> Names();
};
