#pragma once

#include "engine/core/Handle.h"
#include "engine/core/PersistentSingleton.h"

namespace eng {
class Image;
}

// The screen fader, kept for the whole run: a full-screen black panel and
// the master volume fade together, to black and silence (FadeIn) or back
// to the picture and full sound (FadeOut). Every scene load fades back in
// by itself.
class FadeTransition : public eng::PersistentSingleton<FadeTransition> {
public:
    static FadeTransition*& Instance() { return instance; }

    eng::Handle<eng::Image> fadePanel;
    float fadeDuration = 1.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Panel to opaque, volume to 0.
    void FadeIn();
    // Panel to clear, volume to 1.
    void FadeOut();
    // Jumps the running fade to its end: a scene change waits the fade's
    // length, and the tween, which starts a frame late, still has a frame
    // to go when the scene is swapped.
    void FinishFade();

private:
    void FadeTo(float panelAlpha, float volume);

    int sceneLoadedSubscription_ = 0;
};
