/*
 * Applies both of its settings through static engine calls, once, at Start.
 */
#include "game/startup/FpsManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/Gyroscope.h"

void FpsManager::Start() {
    eng::Application::SetTargetFrameRate(targetFps);
    eng::Gyroscope::SetEnabled(false);
}
