#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class SettingsPages;
class UIGarageWindowsFlow;

// Back (Escape, the pad's B) in the garage: one step through the settings
// window's pages while it is shown, else from any window back to the main
// one. Read after every Update, so a press a rebinding capture has used to
// cancel does not also go back.
class GarageBack : public eng::Component {
public:
    eng::Handle<UIGarageWindowsFlow> flow;
    eng::Handle<SettingsPages> settingsPages;
    int settingsWindow = 3;

    void LateUpdate() override;
};
