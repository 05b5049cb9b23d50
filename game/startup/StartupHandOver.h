#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class NewSceneLoad;

// The start-up scene's last step: once the scene has shown for
// `holdSeconds`, the scene loader changes to `nextSceneIndex` with its
// fade. The online services' sequence will run before it; for now the
// start-up goes on with the local record at once.
class StartupHandOver : public eng::Component {
public:
    eng::Handle<NewSceneLoad> sceneLoader;
    int nextSceneIndex = 1;
    float holdSeconds = 1.0f;

    void Start() override;

private:
    eng::Routine HandOver();
};
