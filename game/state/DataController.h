#pragma once

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "game/state/GameData.h"
#include "game/state/GameDataChange.h"

// Owns the live record and makes every change to currencies, power-ups,
// cars, upgrades, wheels and minigame progress. One controller lives from
// the start-up scene to the end of the run (a later one removes itself).
// Every operation saves the whole record before it returns, once: one that
// pays a price and then grants the goods (through the check and change
// operations) writes the record with both in one save, so no crash or kill
// can leave the price paid and the goods missing. A purchase whose goods
// the balance cannot hold (at the top of the integer range) is refused
// without charge.
//
// It knows nothing of the screens that show the record: each change is
// announced on OnGameDataChanged at the moment it is made, and the garage
// and the arena redraw themselves, confirm ("3") or refuse ("2") and
// switch windows as they see fit. What the garage has on show (the car,
// the wheel model, the previewed paint, its model lists) comes in with
// the garage's calls.
class DataController : public eng::PersistentSingleton<DataController> {
public:
    GameData gameData;  // per scene: a new player's record
    eng::Prefab CarPrefabSelected;
    eng::Prefab WheelPrefabSelected;
    int wheelPaintCost = 0;
    int bodyPaintCost = 0;
    std::vector<int> WheelCost;  // coins per garage wheel model
    int EngineUpgradesLimit = 30;
    int No2UpgradesLimit = 30;
    int scFarmingBonusMin = 2;
    int scFarmingBonusMax = 4;  // exclusive
    int hcFarmingMin = 4;
    int hcFarmingMax = 10;  // exclusive

    // Raised on the main thread after each change, with what it was.
    static eng::Event<const GameDataChange&> OnGameDataChanged;

    void Awake() override;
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
    int SelectedCarIndex() const;
    // The car and wheel templates the record selects among these, as the
    // garage's switchers would give them (a selection beyond them takes the
    // first).
    void TakeModels(const std::vector<eng::Prefab>& cars, const std::vector<eng::Prefab>& wheels);
    // The garage's car and wheel models, by car and wheel index: the
    // selected car's are taken now and again when leaving for the action
    // phase.
    void SetShowroomModels(std::vector<eng::Prefab> cars, std::vector<eng::Prefab> wheels);

    // Balance checks: `amount` is minus the price. True when paid (and
    // saved); false, announced as a refused price, when not.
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

    // Customisation of the car on show (`carIndex`): the wheel model on
    // show, or the paint previewed on its materials ("_TintColor", and
    // "_MetallicAmount" for the body's first material). True when paid.
    bool NewWheelsBuilded(int carIndex, int wheelIndex);
    bool NewWheelsColorsBuilded(int carIndex, const std::vector<eng::MaterialPtr>& materials);
    bool NewBodyColorBuilded(int carIndex, const std::vector<eng::MaterialPtr>& materials);

    void UpdateMinigameProgress(int minigameId);
    void ResetMinigamesProgress();
    void newCarSelected(int carIndex);
    bool goToActionPhase();

private:
    // A balance and its lifetime counter.
    struct Balance {
        int ProgressData::*available;
        int ProgressData::*accumulated;
        const char* name;  // as a refusal names it
    };
    static const Balance kSoftCurrency, kHardCurrency, kPowerUps;
    // Pays minus `amount` when the balance suffices; else a refused price.
    bool Pay(const Balance& balance, int amount);
    void ChangeBalance(const Balance& balance, int amount);

    // Saves now, or at the end of the batch under way.
    void Save();
    // Whether `gain` more fits in `balance`, with a warning when not.
    static bool Holds(int balance, int gain, const char* what);
    static void Announce(GameDataChange::Kind kind) { OnGameDataChanged.Invoke({kind}); }
    // The car a garage operation works on, or null (logged) when the index
    // is not a car.
    CarData* SelectedCar();
    CarData* CarAt(int carIndex);
    // A paid upgrade or slot: `bound` reached is refused without a word.
    void BuyUpgrade(int& counter, int bound);
    static std::size_t ModelIndex(int selected, std::size_t models, const char* kind);
    // The end of a paid customisation: saved, then announced.
    void FinishCustomisation(GameDataChange::Kind kind);

    GameData initialGameData_;
    std::vector<eng::Prefab> showroomCars_;
    std::vector<eng::Prefab> showroomWheels_;
    int batchDepth_ = 0;
    bool batchSaves_ = false;
};
