#include "game/scenes/GarageBack.h"

#include "game/action/BackPress.h"
#include "game/action/SettingsPages.h"
#include "game/garage/UIGarageWindowsFlow.h"

void GarageBack::LateUpdate() {
    UIGarageWindowsFlow* f = flow.get();
    if (!f || !BackPress::Take()) return;
    SettingsPages* pages = settingsPages.get();
    if (f->activeIndex() == settingsWindow && pages && pages->Back()) return;
    f->Back();
}
