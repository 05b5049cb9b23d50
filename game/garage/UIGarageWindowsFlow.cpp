/*
 * A switch runs in two halves. SwitchCanvasGroup raises the event and starts the fade-out; when
 * that completes, its callback disables the old window and calls ShowWindow, which brings in the
 * new one and sets the focus. activeCanvasGroup changes only in the second half, so activeIndex
 * and Back still go by the old window during the fade.
 */
#include "game/garage/UIGarageWindowsFlow.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/garage/ButtonEntrance.h"

void UIGarageWindowsFlow::Start() {
    if (canvasGroups.empty()) return;
    activeCanvasGroup = canvasGroups[0];
    if (eng::CanvasGroup* first = activeCanvasGroup.get()) {
        SetCanvasGroupState(*first, true);
        ActivateButtonAnimations(*first);
    }
    if (eng::CanvasGroup* permanent = canvasPermanent.get()) ActivateButtonAnimations(*permanent);
    FocusOn(0);
}

void UIGarageWindowsFlow::SwitchCanvasGroup(int index) {
    if (index < 0 || index >= static_cast<int>(canvasGroups.size())) {
        eng::Log::Error("Índice fuera de rango");
        return;
    }
    auto* ui = world().GetSystem<eng::UiSystem>();
    // Only leaving window 0 records the selection, so going on from window 1 to window 6 keeps the
    // button to return to.
    if (ui && activeIndex() == 0 && index != 0) returnFocus_ = ui->events().selected();
    switchStarted.Invoke(index);
    eng::CanvasGroup* shown = activeCanvasGroup.get();
    // With nothing to fade out there is no completion to wait for, so the new window comes in at
    // once.
    if (!shown) {
        ShowWindow(index);
        return;
    }
    // The window going out stays clickable until it has gone.
    eng::Tweens::Fade(*shown, 0.0f, kFadeTime).OnComplete([self = eng::Handle<UIGarageWindowsFlow>(this), index] {
        UIGarageWindowsFlow* flow = self.get();
        if (!flow) return;
        if (eng::CanvasGroup* leaving = flow->activeCanvasGroup.get()) SetCanvasGroupState(*leaving, false);
        flow->ShowWindow(index);
    });
}

void UIGarageWindowsFlow::ShowWindow(int index) {
    activeCanvasGroup = canvasGroups[index];
    eng::CanvasGroup* window = activeCanvasGroup.get();
    if (!BF_ASSERT(window, "UIGarageWindowsFlow: window " + std::to_string(index) + " is not linked")) return;
    SetCanvasGroupState(*window, true);
    eng::Tweens::Fade(*window, 1.0f, kFadeTime);
    ActivateButtonAnimations(*window);
    FocusOn(index);
}

void UIGarageWindowsFlow::FocusOn(int index) {
    auto* ui = world().GetSystem<eng::UiSystem>();
    if (!ui) return;
    // Window 0 prefers the remembered button. Before any switch, or once that button has gone, the
    // handle is empty and the firstSelected entry serves instead.
    eng::Selectable* focus = index == 0 ? returnFocus_.get() : nullptr;
    if (!focus && index < static_cast<int>(firstSelected.size()))
        focus = firstSelected[static_cast<std::size_t>(index)].get();
    if (focus) ui->events().SetSelected(focus);
}

bool UIGarageWindowsFlow::Back() {
    // This also covers -1, so Back does nothing while no window is active.
    if (activeIndex() <= 0) return false;
    SwitchCanvasGroup(0);
    return true;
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
    // A null shown ends the loop at once; otherwise it would match the first unlinked entry.
    for (int i = 0; shown && i < static_cast<int>(canvasGroups.size()); ++i)
        if (canvasGroups[i].get() == shown) return i;
    return -1;
}
