/*
 * Changes scenes behind a fade: the routine starts the fader, waits out its duration, lets
 * PrepareToLeave tidy up for the scene being left, and then loads the new one.
 */
#include "game/startup/NewSceneLoad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/startup/FadeTransition.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"

void NewSceneLoad::LoadNewScene(int index) { StartCoroutine(LoadNewSceneCoroutine(index)); }

eng::Routine NewSceneLoad::LoadNewSceneCoroutine(int sceneIndex) {
    const int currentScene = world().scenes().activeSceneIndex();
    if (currentScene == SceneIndex::kGarage)
        if (eng::CanvasGroup* menu = mainMenuCanvasGroup.get()) menu->interactable = false;
    // Without a fader the change still happens, only without the fade.
    float wait = 0.0f;
    if (FadeTransition* fader = FadeTransition::Instance()) {
        fader->FadeIn();
        wait = fader->fadeDuration;
    }
    co_await eng::WaitForSeconds{wait};
    eng::Log::Info("Cambio de escena: " + std::to_string(sceneIndex));
    // Looked up again because the fader may have gone during the wait. The fade must be finished
    // before PrepareToLeave, whose KillAll would drop its last step.
    if (FadeTransition* fader = FadeTransition::Instance()) fader->FinishFade();
    if (!PrepareToLeave(currentScene)) co_return;
    world().scenes().LoadScene(sceneIndex);
}

// The result decides whether the load goes ahead: from a scene not listed here, the routine ends
// without loading.
bool NewSceneLoad::PrepareToLeave(int currentScene) {
    switch (currentScene) {
        case SceneIndex::kActionPhase: eng::Tweens::KillAll(false); return true;
        case SceneIndex::kGarage:
            if (DataController* data = DataController::instance) data->goToActionPhase();
            eng::Tweens::KillAll(false);
            return true;
        case SceneIndex::kStartup: return true;
        default: return false;
    }
}

void NewSceneLoad::DebugIsBackButton() { eng::Log::Info("Is Back Button!!"); }
