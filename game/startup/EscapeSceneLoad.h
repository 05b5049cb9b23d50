#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class NewSceneLoad;

// The back key of a scene: Escape changes to `targetSceneIndex` through
// the scene loader, once; further presses while the fade runs are ignored.
// The key is read after every Update, so a press that something on screen
// has used does not also go back, and not while a menu that has claimed
// the navigation (the pause) takes Escape as its own way back.
class EscapeSceneLoad : public eng::Component {
public:
    eng::Handle<NewSceneLoad> sceneLoader;
    int targetSceneIndex = 1;

    void LateUpdate() override;
    // For a button that does what the key does.
    void GoBack();
    // Once the way back has begun.
    bool leaving() const { return leaving_; }

private:
    bool leaving_ = false;
};
