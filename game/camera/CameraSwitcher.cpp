/*
 * Steps the view round a list of camera objects, turning the current one off before the next goes
 * on, then plays a sound.
 */
#include "game/camera/CameraSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"

void CameraSwitcher::SwitchToNextCamera() {
    if (cameras.empty()) {
        eng::Log::Warning("CameraSwitcher: no cameras to switch between");
        return;
    }
    SetCameraActive(currentCameraIndex, false);
    // With three cameras, index 1 goes to 2 and index 2 wraps to 0.
    currentCameraIndex = currentCameraIndex + 1 >= static_cast<int>(cameras.size()) ? 0 : currentCameraIndex + 1;
    SetCameraActive(currentCameraIndex, true);
    AudioManager::Play(audioManager, "Camera Change");
}

void CameraSwitcher::SetCameraActive(int index, bool active) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return;
    if (eng::GameObject* camera = cameras[static_cast<std::size_t>(index)].get()) camera->SetActive(active);
}
