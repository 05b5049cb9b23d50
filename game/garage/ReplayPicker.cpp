/*
 * Play loads the arena only once ReplaySession accepts the path. An accepted choice latches
 * chosen_, so further presses do nothing, while a refusal leaves it clear for another try.
 */
#include "game/garage/ReplayPicker.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/startup/NewSceneLoad.h"
#include "game/state/ReplaySession.h"
#include "game/state/SceneIndex.h"

void ReplayPicker::Play(const std::string& path) {
    NewSceneLoad* load = loader.get();
    if (chosen_ || !load) return;
    std::string error;
    if (!ReplaySession::Choose(path, error)) {
        eng::Log::Error(error);
        if (eng::Text* t = refusalText.get()) t->SetText("This replay cannot be played.");
        return;
    }
    chosen_ = true;
    load->LoadNewScene(SceneIndex::kActionPhase);
}
