/*
 * Changes the player's record held in gameData and announces the changes to listeners. A typical
 * purchase runs in a fixed order: its goods are checked, a SaveBatch is opened, Pay takes the
 * price, the goods are written, and the end of the batch hands the record to SaveSystem once.
 * Prices travel as negative amounts, so paying and granting share ChangeBalance. SelectedCar and
 * CarAt return pointers into gameData.carDataList, which last only until that list is replaced or
 * resized.
 */
#include "game/state/DataController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/state/RecordRepair.h"
#include "game/state/SaveSystem.h"

namespace {

constexpr int kPowerUpsPerPurchase = 10;
constexpr int kPowerUpsPriceSc = 2500;
constexpr int kPowerUpsPriceHc = 1;
constexpr int kScPerHc = 1500;

constexpr const char* kTint = "_TintColor";
constexpr const char* kMetallic = "_MetallicAmount";

// Sums stop at the ends of the integer range instead of wrapping: a huge
// balance from an edited file must not turn negative.
void Add(int& value, int amount) {
    // Widened to 64 bits first, because int overflow is undefined: 2147483647 + 1 is computed
    // exactly and then clamped back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    value = static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// `amount` is minus the price: a balance of 2500 affords -2500, since 0 is left, while 2499 does
// not.
bool Affords(int balance, int amount) { return static_cast<std::int64_t>(balance) + amount >= 0; }

template <class T>
bool InRange(int index, const std::vector<T>& list) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

eng::Event<const GameDataChange&> DataController::OnGameDataChanged;

// Lifetime

void DataController::Awake() {
    PersistentSingleton::Awake();
    if (isDuplicate()) return;
    // ReplaceGameData hands this copy of the scene's record to the repair, so it has to be taken
    // before a loaded record goes live.
    initialGameData_ = gameData;
}

void DataController::Update() { SaveSystem::ReportWriteFailures(); }

void DataController::OnDestroy() {
    // Asked before the base class runs, which may clear `instance`. Only the surviving controller
    // flushes the saves; a duplicate going away does not.
    const bool wasInstance = instance == this;
    PersistentSingleton::OnDestroy();
    if (wasInstance) SaveSystem::Flush();
}

void DataController::SetShowroomModels(std::vector<eng::Prefab> cars, std::vector<eng::Prefab> wheels) {
    showroomCars_ = std::move(cars);
    showroomWheels_ = std::move(wheels);
    TakeModels(showroomCars_, showroomWheels_);
}

void DataController::TakeModels(const std::vector<eng::Prefab>& cars, const std::vector<eng::Prefab>& wheels) {
    const CarData* car = SelectedCar();
    if (!car) return;
    // With either list empty, the templates picked earlier stay as they are. Indexing an empty
    // list would be undefined, as ModelIndex answers 0 even then.
    if (cars.empty() || wheels.empty()) {
        eng::Log::Error("DataController: the garage has no car or wheel models");
        return;
    }
    CarPrefabSelected = cars[ModelIndex(SelectedCarIndex(), cars.size(), "car")];
    WheelPrefabSelected = wheels[ModelIndex(car->wheelSelected, wheels.size(), "wheel")];
}

// A selection stored by a build or device with more models than this
// garage is kept in the record and shown as the first model here.
std::size_t DataController::ModelIndex(int selected, std::size_t models, const char* kind) {
    if (selected >= 0 && static_cast<std::size_t>(selected) < models) return static_cast<std::size_t>(selected);
    eng::Log::Warning(std::string("DataController: the garage has no ") + kind + " model " + std::to_string(selected) +
                      "; the first one is used");
    return 0;
}

// The repair works on the private copy before the move, so the live record is replaced only by a
// repaired one. The move also replaces carDataList, so pointers from SelectedCar or CarAt must not
// be kept across this call.
void DataController::ReplaceGameData(GameData loaded) {
    for (const std::string& note : RecordRepair::Repair(loaded, initialGameData_))
        eng::Log::Warning("Saved record repaired: " + note);
    gameData = std::move(loaded);
}

DataController::SaveBatch::SaveBatch(DataController& controller) : controller_(controller) {
    ++controller_.batchDepth_;
}

DataController::SaveBatch::~SaveBatch() {
    // Only the outermost batch writes, and only if a Save was asked for meanwhile. A purchase
    // refused by Pay asks for none, so nothing is written.
    if (--controller_.batchDepth_ > 0 || !controller_.batchSaves_) return;
    controller_.batchSaves_ = false;
    controller_.Save();
}

void DataController::Save() {
    if (batchDepth_ > 0) {
        batchSaves_ = true;
        return;
    }
    SaveSystem::SaveGameData(gameData);
}

// Tested in 64 bits: 2147483640 + 10 exceeds 2147483647, so the purchase is refused. Add would
// clamp instead, and the buyer would pay for 10 and get 7.
bool DataController::Holds(int balance, int gain, const char* what) {
    if (static_cast<std::int64_t>(balance) + gain <= std::numeric_limits<int>::max()) return true;
    eng::Log::Warning(std::string("DataController: ") + what + " " + std::to_string(balance) + " cannot hold " +
                      std::to_string(gain) + " more; nothing is bought and nothing is charged");
    return false;
}

// The answer is 0 even when there are no cars, so it does not prove that a car exists; SelectedCar
// adds that check and returns null.
int DataController::SelectedCarIndex() const {
    const int index = gameData.progressData.carSelected;
    return index >= 0 && index < static_cast<int>(gameData.carDataList.size()) ? index : 0;
}

CarData* DataController::SelectedCar() {
    const int index = SelectedCarIndex();
    return IsValidCarIndex(index) ? &gameData.carDataList[static_cast<std::size_t>(index)] : nullptr;
}

CarData* DataController::CarAt(int carIndex) {
    return IsValidCarIndex(carIndex) ? &gameData.carDataList[static_cast<std::size_t>(carIndex)] : nullptr;
}

// Balance checks and changes

const DataController::Balance DataController::kSoftCurrency{&ProgressData::softCurrencyAvailable,
                                                            &ProgressData::softCurrencyAccumulated, "coins"};
const DataController::Balance DataController::kHardCurrency{&ProgressData::hardCurrencyAvailable,
                                                            &ProgressData::hardCurrencyAccumulated, "gems"};
const DataController::Balance DataController::kPowerUps{&ProgressData::powerUpsAvailable,
                                                        &ProgressData::powerUpsAccumulated, "power-ups"};

// These three charge as well as check: after true the price is already gone from the balance, so a
// caller must not subtract it again.
bool DataController::CheckIfSoftCurrencyEnaugh(int amount) { return Pay(kSoftCurrency, amount); }
bool DataController::CheckIfHardCurrencyEnaugh(int amount) { return Pay(kHardCurrency, amount); }
bool DataController::CheckIfpowerUpsEnaugh(int amount) { return Pay(kPowerUps, amount); }
void DataController::ChangeSoftCurrencyAvailable(int amount) { ChangeBalance(kSoftCurrency, amount); }
void DataController::ChangeHardCurrencyAvailable(int amount) { ChangeBalance(kHardCurrency, amount); }
void DataController::ChangePowerUpsAvailable(int amount) { ChangeBalance(kPowerUps, amount); }

// The member pointers in `balance` let one routine serve coins, gems and power-ups. A refusal
// changes and saves nothing; it announces the price as a positive number, so -2500 is reported as
// 2500.
bool DataController::Pay(const Balance& balance, int amount) {
    if (!Affords(gameData.progressData.*balance.available, amount)) {
        OnGameDataChanged.Invoke({GameDataChange::Kind::PriceRefused, balance.name, -amount});
        return false;
    }
    ChangeBalance(balance, amount);
    return true;
}

// Does not check the balance: a negative amount passed straight here can take it below zero, which
// Pay prevents by testing first.
void DataController::ChangeBalance(const Balance& balance, int amount) {
    ProgressData& p = gameData.progressData;
    Add(p.*balance.available, amount);
    // A gain counts into the lifetime counter as well; spending never lowers it.
    if (amount >= 1) Add(p.*balance.accumulated, amount);
    Save();
    Announce(GameDataChange::Kind::BalanceChanged);
}

void DataController::UpdateSoftCurrencyAvailableUI() { Announce(GameDataChange::Kind::TotalsAsked); }

void DataController::AddCurrenciesAfterMinigame(const std::array<int, 3>& amount) {
    ProgressData& p = gameData.progressData;
    // Whatever their sign: these are rewards already decided by the caller.
    Add(p.softCurrencyAvailable, amount[0]);
    Add(p.softCurrencyAccumulated, amount[0]);
    Add(p.hardCurrencyAvailable, amount[1]);
    Add(p.hardCurrencyAccumulated, amount[1]);
    Add(p.powerUpsAvailable, amount[2]);
    Add(p.powerUpsAccumulated, amount[2]);
    Save();
}

void DataController::GoStoreMenu() { Announce(GameDataChange::Kind::PriceRefused); }

// Exchanges

void DataController::BuyPowerUpsBySc() {
    if (!Holds(gameData.progressData.powerUpsAvailable, kPowerUpsPerPurchase, "power-ups")) return;
    // Paying and granting each call Save; the batch joins them, so 2500 coins less and 10
    // power-ups more reach SaveSystem together.
    SaveBatch purchase(*this);
    if (CheckIfSoftCurrencyEnaugh(-kPowerUpsPriceSc)) ChangePowerUpsAvailable(kPowerUpsPerPurchase);
}

void DataController::BuyPowerUpsByHc() {
    if (!Holds(gameData.progressData.powerUpsAvailable, kPowerUpsPerPurchase, "power-ups")) return;
    SaveBatch purchase(*this);
    if (CheckIfHardCurrencyEnaugh(-kPowerUpsPriceHc)) ChangePowerUpsAvailable(kPowerUpsPerPurchase);
}

void DataController::ChangeHcToSc() {
    ProgressData& p = gameData.progressData;
    // Both conditions are tested before either balance moves. Having no gem is refused silently,
    // without PriceRefused. All changes then precede the single Save, so no batch is needed.
    if (p.hardCurrencyAvailable < 1 || !Holds(p.softCurrencyAvailable, kScPerHc, "coins")) return;
    Add(p.softCurrencyAvailable, kScPerHc);
    Add(p.softCurrencyAccumulated, kScPerHc);
    p.hardCurrencyAvailable -= 1;
    Save();
    Announce(GameDataChange::Kind::BalanceChanged);
}

// Upgrades of the selected car

void DataController::BuyUpgrade(int& counter, int bound) {
    // Each step costs its own new number: going from 4 to 5 takes 5 power-ups, and going from 0 to
    // 3 takes 1 + 2 + 3 = 6 in all.
    if (counter >= bound) return;
    SaveBatch purchase(*this);
    // The price is taken before the change: a reference into the car stays
    // valid because paying touches only the progress record.
    if (!CheckIfpowerUpsEnaugh(-(counter + 1))) return;
    ++counter;
    Save();
    Announce(GameDataChange::Kind::CarUpgraded);
}

// Bounded by the slots the car has; BuySlotEngineAttempt raises that bound, itself up to
// EngineUpgradesLimit. The nitro pair works the same way with No2UpgradesLimit.
void DataController::UpgradeEngineAttempt() {
    if (CarData* car = SelectedCar()) BuyUpgrade(car->currentEngineUpgrades, car->maxEngineUpgrades);
}

void DataController::BuySlotEngineAttempt() {
    if (CarData* car = SelectedCar()) BuyUpgrade(car->maxEngineUpgrades, EngineUpgradesLimit);
}

void DataController::UpgradeNitroAttempt() {
    if (CarData* car = SelectedCar()) BuyUpgrade(car->currentNitroUpgrades, car->maxNitroUpgrades);
}

void DataController::BuySlotNitroAttempt() {
    if (CarData* car = SelectedCar()) BuyUpgrade(car->maxNitroUpgrades, No2UpgradesLimit);
}

// Car unlocking

void DataController::CheckIfCarIsReadyToUnlock() {
    bool anyBecameReady = false;
    // Type 0 compares the car's own items, type 1 the ad count shared by all cars; other types are
    // passed over. Reaching the number is enough: 5 of 5 makes the car ready. A car that is
    // already ready is skipped, so later calls do not announce it again.
    for (CarData& car : gameData.carDataList) {
        if (car.isReadyToUnlock) continue;
        int progress = 0;
        if (car.unlockItemType == 0)
            progress = car.itemsCollected;
        else if (car.unlockItemType == 1)
            progress = gameData.progressData.adsViewed;
        else
            continue;
        if (progress < car.itemsToUnlock) continue;
        car.isReadyToUnlock = true;
        anyBecameReady = true;
        Announce(GameDataChange::Kind::CarStateChanged);
    }
    if (anyBecameReady) Save();
}

void DataController::NewAdViewed() {
    SaveBatch batch(*this);
    // Counted before the check, so the ad that completes a car's number makes it ready in this
    // same call.
    Add(gameData.progressData.adsViewed, 1);
    CheckIfCarIsReadyToUnlock();
    Save();
    Announce(GameDataChange::Kind::CarStateChanged);
}

void DataController::CollectItemForCar(int carIndex) {
    if (!IsValidCarIndex(carIndex)) return;
    SaveBatch batch(*this);
    Add(gameData.carDataList[carIndex].itemsCollected, 1);
    CheckIfCarIsReadyToUnlock();
    Save();
}

bool DataController::IsValidCarIndex(int carIndex) {
    if (carIndex >= 0 && carIndex < static_cast<int>(gameData.carDataList.size())) return true;
    eng::Log::Error("Índice de coche no válido");
    return false;
}

void DataController::MakeCarReadyToUnlock() {
    CarData* car = SelectedCar();
    if (!car) return;
    car->isReadyToUnlock = true;
    Announce(GameDataChange::Kind::CarStateChanged);
    Save();
}

void DataController::UnlockCarAttempt(int currencyType) {
    const CarData* car = SelectedCar();
    if (!car) return;
    SaveBatch purchase(*this);
    // Stays false for any other currency type and for a gem price of 0, so UnlockCar is not
    // reached without Pay having agreed.
    bool paid = false;
    if (currencyType == 0)
        paid = CheckIfSoftCurrencyEnaugh(-car->itemsToUnlock);
    else if (currencyType == 1 && car->hcToUnlock != 0)  // 0: not offered for hard currency
        paid = CheckIfHardCurrencyEnaugh(-car->hcToUnlock);
    if (paid) UnlockCar();
}

void DataController::UnlockCar() {
    CarData* car = SelectedCar();
    if (!car) return;
    car->isUnlocked = true;
    Announce(GameDataChange::Kind::CarStateChanged);
    Save();
}

// Garage customisation

bool DataController::NewWheelsBuilded(int carIndex, int wheelIndex) {
    CarData* car = CarAt(carIndex);
    if (!car || wheelIndex == car->wheelSelected) return false;
    if (!InRange(wheelIndex, WheelCost)) {
        eng::Log::Error("DataController: no price for wheel " + std::to_string(wheelIndex));
        return false;
    }
    SaveBatch purchase(*this);
    if (!CheckIfSoftCurrencyEnaugh(-WheelCost[wheelIndex])) return false;
    car->wheelSelected = wheelIndex;
    FinishCustomisation(GameDataChange::Kind::CarCustomised);
    return true;
}

bool DataController::NewWheelsColorsBuilded(int carIndex, const std::vector<eng::MaterialPtr>& materials) {
    CarData* car = CarAt(carIndex);
    if (!car) return false;
    SaveBatch purchase(*this);
    if (!CheckIfSoftCurrencyEnaugh(-wheelPaintCost)) return false;
    // A colour without a material to read keeps what the car had.
    const std::size_t n = std::min(car->wheelColor.size(), materials.size());
    // Materials pair with colours by index, and a surplus on either side is ignored: 4 colours and
    // 3 materials repaint the first three.
    for (std::size_t i = 0; i < n; ++i)
        if (materials[i]) car->wheelColor[i] = materials[i]->GetColor(kTint);
    FinishCustomisation(GameDataChange::Kind::WheelsPainted);
    return true;
}

bool DataController::NewBodyColorBuilded(int carIndex, const std::vector<eng::MaterialPtr>& materials) {
    CarData* car = CarAt(carIndex);
    if (!car) return false;
    // Checked before the charge: a paint that cannot be read is not sold.
    if (materials.empty() || !materials[0]) {
        eng::Log::Error("DataController: no body paint material");
        return false;
    }
    SaveBatch purchase(*this);
    if (!CheckIfSoftCurrencyEnaugh(-bodyPaintCost)) return false;
    car->BodyColor = materials[0]->GetColor(kTint);
    car->metallicSlider = materials[0]->GetFloat(kMetallic);
    FinishCustomisation(GameDataChange::Kind::CarCustomised);
    return true;
}

void DataController::FinishCustomisation(GameDataChange::Kind kind) {
    // The callers hold a SaveBatch, so this only marks the save: the change is announced before
    // the record is handed to SaveSystem.
    Save();
    Announce(kind);
}

// Minigames, selection and scene change

void DataController::UpdateMinigameProgress(int minigameId) {
    auto& levels = gameData.progressData.minigameLevelsCompleted;
    if (!InRange(minigameId, levels)) {
        eng::Log::Error("DataController: no minigame " + std::to_string(minigameId));
        return;
    }
    Add(levels[minigameId], 1);
    Save();
}

void DataController::ResetMinigamesProgress() {
    // Levels are zeroed in place; clearing the list instead would make UpdateMinigameProgress
    // reject every id.
    for (int& level : gameData.progressData.minigameLevelsCompleted) level = 0;
}

// Stored without a range check; SelectedCarIndex substitutes the first car when the index is read.
void DataController::newCarSelected(int carIndex) { gameData.progressData.carSelected = carIndex; }

bool DataController::goToActionPhase() {
    const CarData* car = SelectedCar();
    if (!car || !car->isUnlocked) return false;
    // Taken again because newCarSelected and NewWheelsBuilded change the selection but not the
    // templates.
    TakeModels(showroomCars_, showroomWheels_);
    return true;
}
