#pragma once

#include <vector>

#include "engine/core/Component.h"

// The garage's window flow: one window (by index) is shown at a time.
// Window 1 is the personalisation window and window 6 the store. Until the
// windows are drawn it keeps which one is shown and every switch asked for.
class UIGarageWindowsFlow : public eng::Component {
public:
    static constexpr int kPersonalizationWindow = 1;
    static constexpr int kStoreWindow = 6;

    int windowCount = 7;        // per scene: the number of windows
    int activeCanvasGroup = -1;  // the window shown, -1 before the first
    std::vector<int> switches;   // every accepted switch, in order

    void Start() override;
    // An index outside the windows is logged and changes nothing.
    void SwitchCanvasGroup(int index);
};
