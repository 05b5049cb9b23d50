#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/state/GameDataChange.h"

class AudioManagerMainMenu;
class DataController;
class GarageWheelswitcher;
namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

// The garage's interface controller. It shows the balances, the state of
// the car on the platform (drivable, ready to unlock, or what unlocking it
// takes) and its power-ups panel, reading everything from the live record
// at each refresh and keeping nothing itself. Its buttons forward every
// purchase to the data controller with what the garage has on show (the
// car, the wheel model, the previewed paint); the controller charges and
// saves, and announces the change. While enabled the manager listens and
// answers each change in the garage's way: the panels redrawn, "3" for a
// change paid or granted, the store window (6) and "2" for a price that
// cannot be paid, the personalisation window (1) with its close camera
// after a customisation, and the rocket puff of the car on display after
// an upgrade. The caps limit only what is shown.
class UiMainMenuManager : public eng::Component {
public:
    eng::Handle<DataController> dataController;
    eng::Handle<GarageWheelswitcher> garageWheelswitcher;
    eng::Handle<eng::GameObject> resourcesToUnlock;
    eng::Handle<eng::GameObject> imagenRuedasConseguidas;
    eng::Handle<eng::GameObject> imagenAnunciosVistos;
    eng::Handle<eng::Text> textoItemsActualesDesbloqueo;
    eng::Handle<eng::GameObject> softCurrencyButton;
    eng::Handle<eng::Text> softCurrencyText;
    eng::Handle<eng::Text> softCurrencyText_BodyPaint;
    eng::Handle<eng::Text> softCurrencyText_WheelPaint;
    eng::Handle<eng::Text> softCurrencyText_WheelType;
    eng::Handle<eng::GameObject> hardCurrencyButton;
    eng::Handle<eng::Text> hardCurrencyText;
    eng::Handle<eng::Text> refusalText;
    // The unlock condition in words over the count ("Watch 3 videos").
    eng::Handle<eng::Text> unlockHowText;
    eng::Handle<eng::GameObject> readyToUnlockButton;
    eng::Handle<eng::GameObject> playButton;
    std::vector<eng::Handle<eng::Text>> textoCurrentPowerUps;
    std::vector<eng::Handle<eng::Text>> textoCurrentSoftCurrency;
    eng::Handle<eng::Text> textoCurrentHardCurrency;
    eng::Handle<eng::GameObject> Personaliza;
    std::vector<eng::Handle<eng::Image>> enginePowerUpSlots;
    std::vector<eng::Handle<eng::Image>> no2PowerUpSlots;
    std::vector<eng::Handle<eng::Image>> enginePowerUpSlots_1;
    std::vector<eng::Handle<eng::Image>> no2PowerUpSlots_1;
    float powerUpSlotAvailableAlpha = 0.45f;
    float powerUpSlotBuildedAlpha = 1.0f;
    eng::Handle<eng::Text> engineUpgradeCostValue;
    eng::Handle<eng::Text> engineSlotCostValue;
    eng::Handle<eng::Text> nitroUpgradeCostValue;
    eng::Handle<eng::Text> nitroSlotCostValue;
    eng::Handle<eng::GameObject> engineUpgradeUnitsImage;
    eng::Handle<eng::GameObject> engineSlotUnitsImage;
    eng::Handle<eng::GameObject> nitroUpgradeUnitsImage;
    eng::Handle<eng::GameObject> nitroSlotUnitsImage;
    int hardCurrencyMax = 9999;
    int softCurrencyMax = 9999999;
    int powerUpsMax = 99999;
    eng::Handle<AudioManagerMainMenu> audioManagerMainMenu;
    // The name and number of the car on show and the name of the wheel
    // model on show, by car and wheel index.
    eng::Handle<eng::Text> carNameText;
    eng::Handle<eng::Text> carNumberText;
    std::vector<std::string> carNames;
    eng::Handle<eng::Text> wheelNameText;
    std::vector<std::string> wheelNames;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Raised as each refresh begins, with its name ("UiGeneralDataRefresh"
    // or "UiCarDataRefresh"): what follows the panels can tell when and in
    // which order they are redrawn.
    eng::Event<const char*> refreshed;

    void UiGeneralDataRefresh();
    // What a refused purchase was missing, shown in the store window until
    // the player leaves it ("Not enough coins: 1200 needed").
    void ShowRefusal(const char* shortOf, int price);
    void ClearRefusal();
    static std::string UnlockHow(int unlockItemType, int itemsToUnlock);
    void UiCarDataRefresh();
    void UiRefreshPowerUpsPanelLayout(int carIndex);

    void ApplyBodyColour();
    void ApplyWheelColour();
    void ApplyWheelType();
    // 0 pays in coins, 1 in hard currency.
    void UnlockCarAttempt(int currencyType);
    void UpgradeEngineAttempt();
    void UpgradeNitroAttempt();
    void SlotEngineBuyAttempt();
    void SlotNitroBuyAttempt();
    void BuyPuByScAttempt();
    void BuyPuByHcAttempt();
    void BuyScByHcAttempt();
    void ShowRewardedVideo(const std::string& adPlacement);
    // The privacy options of the consent platform, with the garage's "1".
    void OpenPrivacyOptions();
    void ResetConsentInformation();
    // The personalisation window and the close view of the car.
    void GoPersonalizationMenu();

private:
    DataController* Controller() const;
    void OnGameDataChanged(const GameDataChange& change);
    void PlaySound(const char* name);
    void ShowStore();
    // Keeps the wheel paint bought and puts the car's own wheels back on.
    void ShowFittedWheels();
    // The car on display shows a bought upgrade with a rocket puff.
    void PuffTheCarOnDisplay();
    // The car the garage's switcher shows, -1 (logged) without one.
    int CarOnShow() const;
    void ShowUnlockProgress(int unlockItemType, int itemsCollected, int itemsToUnlock);
    // A cost text and its power-up icon: "Max" without the icon at the
    // bound, else the price beside it.
    static void ShowCost(eng::Text* text, eng::GameObject* icon, bool atBound, int price);
    void ShowSlots(const std::vector<eng::Handle<eng::Image>>& row, int current, int max) const;

    int changeSubscription_ = 0;
};
