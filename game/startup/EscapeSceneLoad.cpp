/*
 * Turns an Escape press, or a direct GoBack call, into one scene change through the linked loader.
 */
#include "game/startup/EscapeSceneLoad.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/startup/NewSceneLoad.h"

// While a menu is open (the pause) Escape is its way back instead.
void EscapeSceneLoad::LateUpdate() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (!input || !input->GetKeyDown(eng::Key::Escape)) return;
    const auto* ui = world().GetSystem<eng::UiSystem>();
    if (!ui || !ui->events().navigationClaimed()) GoBack();
}

void EscapeSceneLoad::GoBack() {
    NewSceneLoad* loader = sceneLoader.get();
    if (leaving_ || !BF_ASSERT(loader, "EscapeSceneLoad: no NewSceneLoad to go back with")) return;
    // Set only once a loader is known, so a call without one leaves the way back open for another
    // try.
    leaving_ = true;
    loader->DebugIsBackButton();
    loader->LoadNewScene(targetSceneIndex);
}
