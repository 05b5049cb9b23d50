/*
 * Runs two tweens side by side, one on the panel's alpha and one on the master volume, with the
 * same length and easing. The panel's tween belongs to the panel and the volume's to this object,
 * so stopping a fade takes two kills. If the panel is gone, the sound still fades.
 */
#include "game/startup/FadeTransition.h"

#include "engine/audio/AudioListener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void FadeTransition::Awake() { PersistentSingleton::Awake(); }

void FadeTransition::Start() {
    FadeOut();
    // The first scene is handled by the direct call above; the subscription covers the later
    // loads.
    sceneLoadedSubscription_ = world().scenes().sceneLoaded.Subscribe([this](int) { FadeOut(); });
}

void FadeTransition::OnDestroy() {
    if (sceneLoadedSubscription_) world().scenes().sceneLoaded.Unsubscribe(sceneLoadedSubscription_);
    PersistentSingleton::OnDestroy();
}

void FadeTransition::FadeIn() { FadeTo(1.0f, 0.0f); }

void FadeTransition::FadeOut() { FadeTo(0.0f, 1.0f); }

void FadeTransition::FinishFade() {
    // Completing puts panel and volume at their end values instead of leaving them part-way.
    eng::Tweens::Kill(*this, /*complete=*/true);
    if (eng::Image* panel = fadePanel.get()) eng::Tweens::Kill(*panel, /*complete=*/true);
}

void FadeTransition::FadeTo(float panelAlpha, float volume) {
    // A new fade replaces the one under way, so a respawn's fade that starts
    // during a scene's fade-back cannot be fought by it.
    eng::Tweens::Kill(*this);
    if (eng::Image* panel = fadePanel.get()) {
        eng::Tweens::Kill(*panel);
        eng::Tweens::Fade(*panel, panelAlpha, fadeDuration).SetEase(eng::Ease::InOutQuad);
    }
    eng::Tweens::To<float>([] { return eng::AudioListener::volume(); },
                           [](float v) { eng::AudioListener::SetVolume(v); }, volume, fadeDuration)
        .SetEase(eng::Ease::InOutQuad)
        .SetTarget(this);
}
