#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "engine/math/Vector3.h"

namespace eng {

// The process-wide random source. Every random draw of the engine and the
// game goes through it, so that seeding it once (`--seed N`) makes a run
// reproducible. Draws are defined by this code, not by the standard
// library's distributions, so a seed gives the same numbers everywhere.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // The game's source as text, to carry it to another run (a replay),
    // and back; false, leaving the source as it was, for text that is no
    // such state.
    static std::string SaveState();
    static bool LoadState(const std::string& text);

    // An integer in [min, maxExclusive); `min` when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float value();

    // A point inside the ball of radius 1 (uniform over its volume).
    static Vector3 insideUnitSphere();
    // A point on the sphere of radius 1 (uniform over its surface).
    static Vector3 onUnitSphere();

    // A second source, for what only shows and is drawn in frames (a
    // camera's shake): its draws never move the game's, so the rules that
    // run in the physics steps draw the same numbers at any frame rate.
    // Seeded with the game's source.
    static std::mt19937& Effects();
    static float Range(std::mt19937& source, float min, float max);
    static Vector3 onUnitSphere(std::mt19937& source);

private:
    static std::mt19937& Engine();
};

}  // namespace eng
