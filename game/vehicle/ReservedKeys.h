#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/input/Key.h"

// Keys the game reads itself (the cards, telemetry, bloom tuning,
// fullscreen, pause, camera, multiplier, handbrake, recovery, menu
// stepping and leaving the arena): bound to the car they would do two
// things at once, so neither the controls page nor a rebinding file can
// give one to the car.
class ReservedKeys {
public:
    static std::span<const eng::Key> Keys();
    // As control paths ("<Keyboard>/f1").
    static std::vector<std::string> Paths();
};
