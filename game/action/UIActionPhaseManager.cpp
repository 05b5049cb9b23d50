#include "game/action/UIActionPhaseManager.h"

#include "engine/core/Log.h"
#include "game/state/DataController.h"

void UIActionPhaseManager::Awake() {
    dataController = DataController::instance;
    UpdateUICurrencies();
}

void UIActionPhaseManager::UpdateUICurrencies() {
    DataController* controller = dataController.get();
    if (!controller) {
        eng::Log::Error("UIActionPhaseManager: no data controller");
        return;
    }
    const ProgressData& p = controller->gameData.progressData;
    currencyTotalsText = {std::to_string(p.softCurrencyAvailable), std::to_string(p.hardCurrencyAvailable),
                          std::to_string(p.powerUpsAvailable)};
    ++currencyUpdateCount;
}
