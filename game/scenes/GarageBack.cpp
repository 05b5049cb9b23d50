/*
 * Spends a back press on one step, first through the settings pages while their window is active,
 * otherwise through the garage's window flow.
 */
#include "game/scenes/GarageBack.h"

#include "engine/core/Assert.h"
#include "game/action/BackPress.h"
#include "game/action/SettingsPages.h"
#include "game/garage/UIGarageWindowsFlow.h"

void GarageBack::LateUpdate() {
    UIGarageWindowsFlow* f = flow.get();
    if (!BF_ASSERT(f, "GarageBack: no UIGarageWindowsFlow to step back through") || !BackPress::Take()) return;
    SettingsPages* pages = settingsPages.get();
    if (f->activeIndex() == settingsWindow && pages && pages->Back()) return;
    f->Back();
}
