/*
 * Fades a canvas group between hidden and shown, changing its input flags along with its alpha.
 * Awake finds the group and hides it; ToggleFade then reverses direction on each call and does
 * nothing if no group was found.
 */
#include "game/garage/CanvasGroupFader.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void CanvasGroupFader::Awake() {
    canvasGroup = gameObject().GetComponent<eng::CanvasGroup>();
    eng::CanvasGroup* group = canvasGroup.get();
    if (!BF_ASSERT(group, "CanvasGroupFader: " + gameObject().name() + " has no CanvasGroup to fade")) return;
    group->SetAlpha(0.0f);
    group->interactable = false;
    group->blocksRaycasts = false;
}

void CanvasGroupFader::ToggleFade() {
    eng::CanvasGroup* group = canvasGroup.get();
    if (!group) return;
    // Flipped before the tween starts, so it tells where the fade is heading and not what the
    // alpha is now.
    isVisible = !isVisible;
    // A press during a fade turns it round from where it stands.
    fade_.Kill(false);
    if (isVisible) {
        group->interactable = true;
        group->blocksRaycasts = true;
        fade_ = eng::Tweens::Fade(*group, 1.0f, fadeDuration);
        return;
    }
    group->interactable = false;
    fade_ = eng::Tweens::Fade(*group, 0.0f, fadeDuration).OnComplete([handle = canvasGroup] {
        if (eng::CanvasGroup* g = handle.get()) g->blocksRaycasts = false;
    });
}
