#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace eng {
class CanvasGroup;
}

// The garage's windows: canvas groups of which one is shown at a time,
// beside a permanent group that is always there. A switch fades the shown
// window out (it stays clickable while it goes), then fades the new one in
// and starts the entrance of its buttons, 0.6 s from press to full
// opacity. Window 1 is the personalisation window and window 6 the store.
class UIGarageWindowsFlow : public eng::Component {
public:
    static constexpr int kPersonalizationWindow = 1;
    static constexpr int kStoreWindow = 6;
    static constexpr float kFadeTime = 0.3f;

    eng::Handle<eng::CanvasGroup> canvasPermanent;
    std::vector<eng::Handle<eng::CanvasGroup>> canvasGroups;
    eng::Handle<eng::CanvasGroup> activeCanvasGroup;
    // Raised with the index of every accepted switch as it begins, for the
    // parts of the garage that follow the windows.
    eng::Event<int> switchStarted;

    void Start() override;
    // An index outside the windows is logged and changes nothing.
    void SwitchCanvasGroup(int index);
    static void SetCanvasGroupState(eng::CanvasGroup& canvasGroup, bool state);
    // The entrance of every direct child that carries a ButtonEntrance.
    static void ActivateButtonAnimations(eng::CanvasGroup& canvasGroup);

    // The index of the active window, -1 when none is.
    int activeIndex() const;

private:
    void ShowWindow(int index);
};
