/*
 * Turns camera sets on and off by index and puts their orbit cameras back at stored axis values.
 * The three lists run in parallel, and each access to the axis values or cameras checks its own
 * list's length, so these two may be shorter than the list of sets.
 */
#include "game/garage/GarageCameraController.h"

#include "engine/camera/OrbitCamera.h"

void GarageCameraController::Awake() { ResetCamera(0); }

void GarageCameraController::ActivateObjectByIndex(int index) {
    for (int i = 0; i < static_cast<int>(gameObjects.size()); ++i) {
        // Reset before activation, so the set comes up already at its start view.
        if (i == index) ResetCamera(index);
        if (eng::GameObject* set = gameObjects[i].get()) set->SetActive(i == index);
    }
}

void GarageCameraController::ResetCamera(int index) {
    if (index < 0 || index >= static_cast<int>(initXyValues.size())) return;
    SetXYAxisValue(index, initXyValues[index].x, initXyValues[index].y);
}

void GarageCameraController::SetXYAxisValue(int cameraIndex, float Xvalue, float Yvalue) {
    if (cameraIndex < 0 || cameraIndex >= static_cast<int>(freeLookCamera.size())) return;
    eng::OrbitCamera* camera = freeLookCamera[cameraIndex].get();
    if (!camera) return;  // a set may be a fixed view, without an orbit camera
    camera->SetXAxisValue(Xvalue);
    camera->SetYAxisValue(Yvalue);
}
