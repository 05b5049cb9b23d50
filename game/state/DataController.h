#pragma once

#include <array>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/core/Prefab.h"
#include "game/state/GameData.h"

class ApplyColor;
class ApplyWheelColor;
class AudioManagerMainMenu;
class Garagecarswitcher;
class GarageWheelswitcher;
class UiMainMenuManager;
class UIActionPhaseManager;

// Owns the live record and makes every change to currencies, power-ups,
// cars, upgrades, wheels and minigame progress. One controller lives from
// the start-up scene to the end of the run (a later one removes itself).
// Every operation saves the whole record before it returns, once: one that
// pays a price and then grants the goods (through the check and change
// operations, with their refreshes and sounds) writes the record with both
// in one save, so no crash or kill can leave the price paid and the goods
// missing. In the garage it refreshes the garage interface and plays "3"
// on success; a price that cannot be paid opens the store window and
// plays "2". A purchase whose goods the balance cannot hold (at the top of
// the integer range) is refused without charge.
class DataController : public eng::PersistentSingleton<DataController> {
public:
    GameData gameData;  // per scene: a new player's record
    eng::Prefab CarPrefabSelected;
    eng::Prefab WheelPrefabSelected;
    eng::Handle<Garagecarswitcher> garagecarswitcher;
    eng::Handle<GarageWheelswitcher> garageWheelswitcher;
    eng::Handle<ApplyColor> applyColor;
    eng::Handle<ApplyWheelColor> applyWheelColor;
    eng::Handle<UiMainMenuManager> uiMainMenuManager;
    eng::Handle<UIActionPhaseManager> uIActionPhaseManager;
    eng::Handle<AudioManagerMainMenu> audioManager;
    int wheelPaintCost = 0;
    int bodyPaintCost = 0;
    std::vector<int> WheelCost;  // coins per garage wheel model
    int EngineUpgradesLimit = 30;
    int No2UpgradesLimit = 30;
    int scFarmingBonusMin = 2;
    int scFarmingBonusMax = 4;  // exclusive
    int hcFarmingMin = 4;
    int hcFarmingMax = 10;  // exclusive

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Holds the saves of the operations called while it lives and writes
    // the record once, when the outermost batch ends; for callers whose one
    // step is several operations (a minigame's reward and its level).
    class SaveBatch {
    public:
        explicit SaveBatch(DataController& controller);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        DataController& controller_;
    };

    // Makes a loaded record (save file or cloud) the live one, first
    // bringing it within the garage's lists; each repair is a warning.
    void ReplaceGameData(GameData loaded);
    const GameData& initialGameData() const { return initialGameData_; }
    // The car the selection names, or the first car when it names none
    // (a record from elsewhere); the stored selection is left as it is.
    // The car and wheel templates the record selects among these, as the
    // garage's switchers would give them (a selection beyond them takes the
    // first).
    void TakeModels(const std::vector<eng::Prefab>& cars, const std::vector<eng::Prefab>& wheels);
    int SelectedCarIndex() const;

    // Balance checks: `amount` is minus the price. True when paid (and
    // saved); false, with the store window and "2" in the garage, when not.
    bool CheckIfSoftCurrencyEnaugh(int amount);
    bool CheckIfHardCurrencyEnaugh(int amount);
    bool CheckIfpowerUpsEnaugh(int amount);
    void ChangeSoftCurrencyAvailable(int amount);
    void ChangeHardCurrencyAvailable(int amount);
    void ChangePowerUpsAvailable(int amount);
    void UpdateSoftCurrencyAvailableUI();
    // [coins, hard currency, power-ups], added to balance and lifetime alike.
    void AddCurrenciesAfterMinigame(const std::array<int, 3>& amount);
    void GoStoreMenu();

    void BuyPowerUpsBySc();
    void BuyPowerUpsByHc();
    void ChangeHcToSc();

    void UpgradeEngineAttempt();
    void BuySlotEngineAttempt();
    void UpgradeNitroAttempt();
    void BuySlotNitroAttempt();

    void CheckIfCarIsReadyToUnlock();
    void NewAdViewed();
    void CollectItemForCar(int carIndex);
    bool IsValidCarIndex(int carIndex);
    void MakeCarReadyToUnlock();
    void UnlockCarAttempt(int currencyType);
    void UnlockCar();

    void NewWheelsBuilded();
    void NewWheelsColorsBuilded();
    void NewBodyColorBuilded();
    void GoPersonalizationMenu();

    void UpdateMinigameProgress(int minigameId);
    void ResetMinigamesProgress();
    void newCarSelected(int carIndex);
    bool goToActionPhase();

private:
    void OnSceneLoaded();
    void FindGarageReferences();
    bool InGarage() const;
    bool InActionPhase() const;
    // A balance and its lifetime counter.
    struct Balance {
        int ProgressData::*available;
        int ProgressData::*accumulated;
        const char* name;  // as the store's refusal names it
    };
    static const Balance kSoftCurrency, kHardCurrency, kPowerUps;
    // Pays minus `amount` when the balance suffices; else the store window.
    bool Pay(const Balance& balance, int amount);
    void ChangeBalance(const Balance& balance, int amount);

    // Saves now, or at the end of the batch under way.
    void Save();
    // Whether `gain` more fits in `balance`, with a warning when not.
    static bool Holds(int balance, int gain, const char* what);
    void RefreshGeneral();
    // The car panel, then the general one.
    void RefreshGarage();
    void PlayGarageSound(const char* name);
    // The car a garage operation works on, or null (logged) when the index
    // is not a car.
    CarData* SelectedCar();
    CarData* CarOnShow();
    // A paid upgrade or slot: `bound` reached is refused without a word.
    void BuyUpgrade(int& counter, int bound);
    void TakeSelectedPrefabs();
    static std::size_t ModelIndex(int selected, std::size_t models, const char* kind);
    // The end of a paid customisation: saved, back to the personalisation
    // window, and the confirmation.
    void FinishCustomisation();
    void ShowFittedWheels(const CarData& car);

    GameData initialGameData_;
    int sceneLoadedSubscription_ = 0;
    int batchDepth_ = 0;
    bool batchSaves_ = false;
};
