#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DataController;

// The garage's interface controller. Its buttons forward every purchase
// unchanged to the data controller, which calls the refreshes back. A
// refresh rewrites what the widgets show from the live record; until the
// widgets are drawn the shown values are kept here, with a count of each
// refresh.
class UiMainMenuManager : public eng::Component {
public:
    int hardCurrencyMax = 9999;
    int softCurrencyMax = 9999999;
    int powerUpsMax = 99999;
    eng::Handle<DataController> dataController;

    // What the widgets show after the latest refresh.
    int shownHardCurrency = 0;
    int shownSoftCurrency = 0;
    int shownPowerUps = 0;
    int shownWheelPrice = 0;
    int shownCarIndex = -1;
    int generalRefreshCount = 0;
    int carRefreshCount = 0;

    void Start() override;

    void UiGeneralDataRefresh();
    void UiCarDataRefresh();

    void ApplyBodyColour();
    void ApplyWheelColour();
    void ApplyWheelType();
    void UnlockCarAttempt(int currencyType);
    void UpgradeEngineAttempt();
    void UpgradeNitroAttempt();
    void SlotEngineBuyAttempt();
    void SlotNitroBuyAttempt();
    void BuyPuByScAttempt();
    void BuyPuByHcAttempt();
    void BuyScByHcAttempt();

private:
    DataController* Controller() const;
};
