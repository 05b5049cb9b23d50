/*
 * Waits holdSeconds in a coroutine, then has the loader run its own coroutine for nextSceneIndex.
 */
#include "game/startup/StartupHandOver.h"

#include "engine/core/Log.h"
#include "game/startup/NewSceneLoad.h"

void StartupHandOver::Start() { StartCoroutine(HandOver()); }

eng::Routine StartupHandOver::HandOver() {
    co_await eng::WaitForSeconds{holdSeconds};
    NewSceneLoad* loader = sceneLoader.get();
    if (!loader) {
        eng::Log::Error("StartupHandOver: no NewSceneLoad in the start-up scene");
        co_return;
    }
    eng::Log::Info("Next Scene!!");
    // Started on the loader, so the scene change belongs to that component and not to this one.
    loader->StartCoroutine(loader->LoadNewSceneCoroutine(nextSceneIndex));
}
