#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class CanvasGroup;
}

// Every change of scene goes through here: the garage's interface stops
// reacting, screen and sound fade out, the data controller takes the
// selected car when the garage is left, running tweens stop, and the
// target scene loads. Scene controls call LoadNewScene with the target
// build index.
class NewSceneLoad : public eng::Component {
public:
    eng::Handle<eng::CanvasGroup> mainMenuCanvasGroup;

    void LoadNewScene(int index);
    eng::Routine LoadNewSceneCoroutine(int sceneIndex);
    void DebugIsBackButton();

private:
    // False when the scene being left is not one the game knows, in which
    // case nothing is loaded.
    bool PrepareToLeave(int currentScene);
};
