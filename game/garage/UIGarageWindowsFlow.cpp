#include "game/garage/UIGarageWindowsFlow.h"

#include "engine/core/Log.h"

void UIGarageWindowsFlow::Start() {
    if (windowCount > 0) activeCanvasGroup = 0;
}

void UIGarageWindowsFlow::SwitchCanvasGroup(int index) {
    if (index < 0 || index >= windowCount) {
        eng::Log::Error("Índice fuera de rango");
        return;
    }
    activeCanvasGroup = index;
    switches.push_back(index);
}
