#include "game/garage/UiMainMenuManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/state/DataController.h"

void UiMainMenuManager::Start() {
    dataController = DataController::instance;
    UiGeneralDataRefresh();
    UiCarDataRefresh();
}

DataController* UiMainMenuManager::Controller() const {
    DataController* controller = dataController.get();
    if (!controller) eng::Log::Error("UiMainMenuManager: no data controller");
    return controller;
}

void UiMainMenuManager::UiGeneralDataRefresh() {
    DataController* controller = Controller();
    if (!controller) return;
    const ProgressData& p = controller->gameData.progressData;
    shownHardCurrency = std::clamp(p.hardCurrencyAvailable, 0, hardCurrencyMax);
    shownSoftCurrency = std::clamp(p.softCurrencyAvailable, 0, softCurrencyMax);
    shownPowerUps = std::clamp(p.powerUpsAvailable, 0, powerUpsMax);
    if (GarageWheelswitcher* wheels = controller->garageWheelswitcher.get()) {
        const int w = wheels->currentWheelIndex;
        if (w >= 0 && w < static_cast<int>(controller->WheelCost.size())) shownWheelPrice = controller->WheelCost[w];
    }
    ++generalRefreshCount;
}

void UiMainMenuManager::UiCarDataRefresh() {
    DataController* controller = Controller();
    if (!controller) return;
    shownCarIndex = controller->gameData.progressData.carSelected;
    ++carRefreshCount;
}

void UiMainMenuManager::ApplyBodyColour() {
    if (DataController* c = Controller()) c->NewBodyColorBuilded();
}
void UiMainMenuManager::ApplyWheelColour() {
    if (DataController* c = Controller()) c->NewWheelsColorsBuilded();
}
void UiMainMenuManager::ApplyWheelType() {
    if (DataController* c = Controller()) c->NewWheelsBuilded();
}
void UiMainMenuManager::UnlockCarAttempt(int currencyType) {
    if (DataController* c = Controller()) c->UnlockCarAttempt(currencyType);
}
void UiMainMenuManager::UpgradeEngineAttempt() {
    if (DataController* c = Controller()) c->UpgradeEngineAttempt();
}
void UiMainMenuManager::UpgradeNitroAttempt() {
    if (DataController* c = Controller()) c->UpgradeNitroAttempt();
}
void UiMainMenuManager::SlotEngineBuyAttempt() {
    if (DataController* c = Controller()) c->BuySlotEngineAttempt();
}
void UiMainMenuManager::SlotNitroBuyAttempt() {
    if (DataController* c = Controller()) c->BuySlotNitroAttempt();
}
void UiMainMenuManager::BuyPuByScAttempt() {
    if (DataController* c = Controller()) c->BuyPowerUpsBySc();
}
void UiMainMenuManager::BuyPuByHcAttempt() {
    if (DataController* c = Controller()) c->BuyPowerUpsByHc();
}
void UiMainMenuManager::BuyScByHcAttempt() {
    if (DataController* c = Controller()) c->ChangeHcToSc();
}
