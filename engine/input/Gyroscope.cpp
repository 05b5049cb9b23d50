/*
 * Keeps the gyroscope switch as one process-wide flag, on at start.
 */
#include "engine/input/Gyroscope.h"

namespace eng {

namespace {
bool g_enabled = true;
}

bool Gyroscope::enabled() { return g_enabled; }

void Gyroscope::SetEnabled(bool enabled) { g_enabled = enabled; }

}  // namespace eng
