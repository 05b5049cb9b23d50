/*
 * Routes the Escape key and an on-screen button through one guarded method.
 */
#include "game/startup/EscapeSceneLoad.h"

#include "engine/input/InputSystem.h"
#include "game/startup/NewSceneLoad.h"

void EscapeSceneLoad::LateUpdate() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (input && input->GetKeyDown(eng::Key::Escape)) GoBack();
}

void EscapeSceneLoad::GoBack() {
    NewSceneLoad* loader = sceneLoader.get();
    // The guard is set only once a loader is found, so a call without one does not block later
    // calls.
    if (leaving_ || !loader) return;
    leaving_ = true;
    loader->DebugIsBackButton();
    loader->LoadNewScene(targetSceneIndex);
}
