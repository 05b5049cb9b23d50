#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace eng {
class CanvasGroup;
class Selectable;
}  // namespace eng

// The garage's windows: canvas groups of which one is shown at a time,
// beside a permanent group that is always there. A switch fades the shown
// window out (it stays clickable while it goes), then fades the new one in
// and starts the entrance of its buttons, 0.6 s from press to full
// opacity. Window 1 is the personalisation window and window 6 the store.
// Each window comes in with its main control focused (`firstSelected`, by
// index); Back returns from any window to window 0, focused on the button
// that left it.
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
    // The control focused when each window comes in, by index; none
    // leaves the focus where it is.
    std::vector<eng::Handle<eng::Selectable>> firstSelected;

    void Start() override;
    // An index outside the windows is logged and changes nothing.
    void SwitchCanvasGroup(int index);
    static void SetCanvasGroupState(eng::CanvasGroup& canvasGroup, bool state);
    // The entrance of every direct child that carries a ButtonEntrance.
    static void ActivateButtonAnimations(eng::CanvasGroup& canvasGroup);

    // Back to window 0 from any other; false when window 0 is shown.
    bool Back();

    // The index of the active window, -1 when none is.
    int activeIndex() const;

private:
    void ShowWindow(int index);
    void FocusOn(int index);

    eng::Handle<eng::Selectable> returnFocus_;
};
