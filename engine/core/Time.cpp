/*
 * Serves component code with the clock of whichever world is current at the moment of the call.
 * With no current world, reads and writes go to one shared idle clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {
namespace {
// Reads outside any world see a clock at rest.
Clock& CurrentClock() {
    static Clock idle;
    World* w = World::current();
    return w ? w->clock() : idle;
}
}  // namespace

float Time::deltaTime() { return CurrentClock().deltaTime; }
float Time::unscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return CurrentClock().fixedDeltaTime; }
float Time::timeScale() { return CurrentClock().timeScale; }
// Inside a physics step this is that step's time, so successive FixedUpdate calls see time
// advance.
double Time::time() {
    const Clock& c = CurrentClock();
    return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::unscaledTime() { return CurrentClock().unscaledTime; }
double Time::realtimeSinceStartup() { return CurrentClock().unscaledTime; }
long Time::frameCount() { return CurrentClock().frameCount; }
void Time::SetTimeScale(float scale) { CurrentClock().timeScale = std::max(scale, 0.0f); }
// The floor keeps the physics loop advancing, since it subtracts this step from its accumulator.
void Time::SetFixedDeltaTime(float step) { CurrentClock().fixedDeltaTime = std::max(step, 1e-4f); }

}  // namespace eng
