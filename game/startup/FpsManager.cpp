/*
 * Applies the frame rate and gyroscope settings once, in Start.
 */
#include "game/startup/FpsManager.h"

#include "engine/app/Application.h"
#include "engine/input/Gyroscope.h"

void FpsManager::Start() {
    eng::Application::SetTargetFrameRate(targetFps);
    eng::Gyroscope::SetEnabled(false);
}
