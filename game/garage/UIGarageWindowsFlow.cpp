/*
 * Moves the garage from one canvas group to another in two chained fades. SwitchCanvasGroup
 * validates the index and fades the active group out; on completion the callback disables it, and
 * ShowWindow makes the new group active, enables its input and fades it in. activeCanvasGroup
 * changes only at that point, so activeIndex still reports the old window during the fade-out.
 */
#include "game/garage/UIGarageWindowsFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/garage/ButtonEntrance.h"

void UIGarageWindowsFlow::Start() {
    if (canvasGroups.empty()) return;
    activeCanvasGroup = canvasGroups[0];
    if (eng::CanvasGroup* first = activeCanvasGroup.get()) {
        SetCanvasGroupState(*first, true);
        ActivateButtonAnimations(*first);
    }
    if (eng::CanvasGroup* permanent = canvasPermanent.get()) ActivateButtonAnimations(*permanent);
}

void UIGarageWindowsFlow::SwitchCanvasGroup(int index) {
    if (index < 0 || index >= static_cast<int>(canvasGroups.size())) {
        eng::Log::Error("Índice fuera de rango");
        return;
    }
    switchStarted.Invoke(index);
    eng::CanvasGroup* shown = activeCanvasGroup.get();
    // With no live group to fade out there is nothing to wait for, so the new window comes in at
    // once.
    if (!shown) {
        ShowWindow(index);
        return;
    }
    // The window going out stays clickable until it has gone.
    eng::Tweens::Fade(*shown, 0.0f, kFadeTime).OnComplete([self = eng::Handle<UIGarageWindowsFlow>(this), index] {
        UIGarageWindowsFlow* flow = self.get();
        if (!flow) return;
        // Read now rather than at the press, so it is whichever group is active when the fade
        // ends.
        if (eng::CanvasGroup* leaving = flow->activeCanvasGroup.get()) SetCanvasGroupState(*leaving, false);
        flow->ShowWindow(index);
    });
}

void UIGarageWindowsFlow::ShowWindow(int index) {
    // No range check here: the index must be one that SwitchCanvasGroup has accepted.
    activeCanvasGroup = canvasGroups[index];
    eng::CanvasGroup* window = activeCanvasGroup.get();
    if (!window) return;
    SetCanvasGroupState(*window, true);
    eng::Tweens::Fade(*window, 1.0f, kFadeTime);
    ActivateButtonAnimations(*window);
}

void UIGarageWindowsFlow::SetCanvasGroupState(eng::CanvasGroup& canvasGroup, bool state) {
    canvasGroup.interactable = state;
    canvasGroup.blocksRaycasts = state;
}

void UIGarageWindowsFlow::ActivateButtonAnimations(eng::CanvasGroup& canvasGroup) {
    eng::Transform& parent = canvasGroup.transform();
    for (int i = 0; i < parent.childCount(); ++i)
        if (auto* entrance = parent.GetChild(i)->gameObject().GetComponent<ButtonEntrance>()) entrance->StartUiAnim();
}

int UIGarageWindowsFlow::activeIndex() const {
    const eng::CanvasGroup* shown = activeCanvasGroup.get();
    // Testing shown first keeps an empty handle in the list from matching a null active group.
    for (int i = 0; shown && i < static_cast<int>(canvasGroups.size()); ++i)
        if (canvasGroups[i].get() == shown) return i;
    return -1;
}
