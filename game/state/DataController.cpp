#include "game/state/DataController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/garage/ApplyColor.h"
#include "game/garage/ApplyWheelColor.h"
#include "game/garage/GarageCameraController.h"
#include "game/garage/Garagecarswitcher.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "game/garage/UiMainMenuManager.h"
#include "game/state/RecordRepair.h"
#include "game/state/SaveSystem.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/VehicleRocket.h"

namespace {

constexpr int kPowerUpsPerPurchase = 10;
constexpr int kPowerUpsPriceSc = 2500;
constexpr int kPowerUpsPriceHc = 1;
constexpr int kScPerHc = 1500;

constexpr const char* kConfirmSound = "3";
constexpr const char* kRefusalSound = "2";
constexpr const char* kTint = "_TintColor";
constexpr const char* kMetallic = "_MetallicAmount";

// Sums stop at the ends of the integer range instead of wrapping: a huge
// balance from an edited file must not turn negative.
void Add(int& value, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
    value = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
}

bool Affords(int balance, int amount) { return static_cast<std::int64_t>(balance) + amount >= 0; }

template <class T>
bool InRange(int index, const std::vector<T>& list) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

// Lifetime and scene hooks

void DataController::Awake() {
    PersistentSingleton::Awake();
    if (isDuplicate()) return;
    initialGameData_ = gameData;
}

void DataController::OnEnable() {
    sceneLoadedSubscription_ = world().scenes().sceneLoaded.Subscribe([this](int) { OnSceneLoaded(); });
}

void DataController::OnDisable() { world().scenes().sceneLoaded.Unsubscribe(sceneLoadedSubscription_); }

void DataController::Update() { SaveSystem::ReportWriteFailures(); }

void DataController::OnDestroy() {
    const bool wasInstance = instance == this;
    PersistentSingleton::OnDestroy();
    if (wasInstance) SaveSystem::Flush();
}

void DataController::OnSceneLoaded() {
    // The active scene, not the one the notification names.
    if (InGarage()) {
        FindGarageReferences();
        TakeSelectedPrefabs();
    } else if (InActionPhase()) {
        uIActionPhaseManager = world().FindFirst<UIActionPhaseManager>();
    }
}

void DataController::FindGarageReferences() {
    garagecarswitcher = world().FindFirst<Garagecarswitcher>();
    garageWheelswitcher = world().FindFirst<GarageWheelswitcher>();
    applyColor = world().FindFirst<ApplyColor>();
    applyWheelColor = world().FindFirst<ApplyWheelColor>();
    uiMainMenuManager = world().FindFirst<UiMainMenuManager>();
    audioManager = world().FindFirst<AudioManagerMainMenu>();
    if (!garagecarswitcher) eng::Log::Warning("DataController: the garage has no Garagecarswitcher");
    if (!garageWheelswitcher) eng::Log::Warning("DataController: the garage has no GarageWheelswitcher");
    if (!uiMainMenuManager) eng::Log::Warning("DataController: the garage has no UiMainMenuManager");
    if (!audioManager) eng::Log::Warning("DataController: the garage has no AudioManagerMainMenu");
}

void DataController::TakeSelectedPrefabs() {
    const Garagecarswitcher* cars = garagecarswitcher.get();
    const GarageWheelswitcher* wheels = garageWheelswitcher.get();
    const CarData* car = SelectedCar();
    if (!cars || !wheels || !car) return;
    TakeModels(cars->modelPrefabs, wheels->wheelPrefabs);
}

void DataController::TakeModels(const std::vector<eng::Prefab>& cars, const std::vector<eng::Prefab>& wheels) {
    const CarData* car = SelectedCar();
    if (!car) return;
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

void DataController::ReplaceGameData(GameData loaded) {
    for (const std::string& note : RecordRepair::Repair(loaded, initialGameData_))
        eng::Log::Warning("Saved record repaired: " + note);
    gameData = std::move(loaded);
}

bool DataController::InGarage() const { return world().scenes().activeSceneIndex() == SceneIndex::kGarage; }

bool DataController::InActionPhase() const {
    return world().scenes().activeSceneIndex() == SceneIndex::kActionPhase;
}

DataController::SaveBatch::SaveBatch(DataController& controller) : controller_(controller) {
    ++controller_.batchDepth_;
}

DataController::SaveBatch::~SaveBatch() {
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

bool DataController::Holds(int balance, int gain, const char* what) {
    if (static_cast<std::int64_t>(balance) + gain <= std::numeric_limits<int>::max()) return true;
    eng::Log::Warning(std::string("DataController: ") + what + " " + std::to_string(balance) + " cannot hold " +
                      std::to_string(gain) + " more; nothing is bought and nothing is charged");
    return false;
}

void DataController::RefreshGeneral() {
    if (UiMainMenuManager* ui = uiMainMenuManager.get()) ui->UiGeneralDataRefresh();
}

void DataController::RefreshGarage() {
    UiMainMenuManager* ui = uiMainMenuManager.get();
    if (!ui) return;
    ui->UiCarDataRefresh();
    ui->UiGeneralDataRefresh();
}

void DataController::PlayGarageSound(const char* name) {
    if (AudioManagerMainMenu* sounds = audioManager.get()) sounds->Play(name);
}

int DataController::SelectedCarIndex() const {
    const int index = gameData.progressData.carSelected;
    return index >= 0 && index < static_cast<int>(gameData.carDataList.size()) ? index : 0;
}

CarData* DataController::SelectedCar() {
    const int index = SelectedCarIndex();
    return IsValidCarIndex(index) ? &gameData.carDataList[static_cast<std::size_t>(index)] : nullptr;
}

CarData* DataController::CarOnShow() {
    const Garagecarswitcher* cars = garagecarswitcher.get();
    if (!cars) {
        eng::Log::Error("DataController: no garage car switcher");
        return nullptr;
    }
    return IsValidCarIndex(cars->currentIndex) ? &gameData.carDataList[cars->currentIndex] : nullptr;
}

// Balance checks and changes

const DataController::Balance DataController::kSoftCurrency{&ProgressData::softCurrencyAvailable,
                                                            &ProgressData::softCurrencyAccumulated, "coins"};
const DataController::Balance DataController::kHardCurrency{&ProgressData::hardCurrencyAvailable,
                                                            &ProgressData::hardCurrencyAccumulated, "gems"};
const DataController::Balance DataController::kPowerUps{&ProgressData::powerUpsAvailable,
                                                        &ProgressData::powerUpsAccumulated, "power-ups"};

bool DataController::CheckIfSoftCurrencyEnaugh(int amount) { return Pay(kSoftCurrency, amount); }
bool DataController::CheckIfHardCurrencyEnaugh(int amount) { return Pay(kHardCurrency, amount); }
bool DataController::CheckIfpowerUpsEnaugh(int amount) { return Pay(kPowerUps, amount); }
void DataController::ChangeSoftCurrencyAvailable(int amount) { ChangeBalance(kSoftCurrency, amount); }
void DataController::ChangeHardCurrencyAvailable(int amount) { ChangeBalance(kHardCurrency, amount); }
void DataController::ChangePowerUpsAvailable(int amount) { ChangeBalance(kPowerUps, amount); }

bool DataController::Pay(const Balance& balance, int amount) {
    if (!Affords(gameData.progressData.*balance.available, amount)) {
        // The store says what was missing before it opens.
        if (UiMainMenuManager* ui = uiMainMenuManager.get(); ui && InGarage())
            ui->ShowRefusal(std::string("Not enough ") + balance.name + ": " + std::to_string(-amount) + " needed");
        GoStoreMenu();
        return false;
    }
    ChangeBalance(balance, amount);
    return true;
}

void DataController::ChangeBalance(const Balance& balance, int amount) {
    ProgressData& p = gameData.progressData;
    Add(p.*balance.available, amount);
    // A gain counts into the lifetime counter as well; spending never lowers it.
    if (amount >= 1) Add(p.*balance.accumulated, amount);
    Save();
    if (!InGarage()) return;
    RefreshGeneral();
    PlayGarageSound(kConfirmSound);
}

void DataController::UpdateSoftCurrencyAvailableUI() {
    if (!InActionPhase()) return;
    if (UIActionPhaseManager* hud = uIActionPhaseManager.get()) hud->UpdateUICurrencies();
}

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

void DataController::GoStoreMenu() {
    if (!InGarage()) return;
    if (UIGarageWindowsFlow* windows = world().FindFirst<UIGarageWindowsFlow>())
        windows->SwitchCanvasGroup(UIGarageWindowsFlow::kStoreWindow);
    else
        eng::Log::Error("DataController: the garage has no UIGarageWindowsFlow");
    PlayGarageSound(kRefusalSound);
}

// Exchanges

void DataController::BuyPowerUpsBySc() {
    if (!Holds(gameData.progressData.powerUpsAvailable, kPowerUpsPerPurchase, "power-ups")) return;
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
    if (p.hardCurrencyAvailable < 1 || !Holds(p.softCurrencyAvailable, kScPerHc, "coins")) return;
    Add(p.softCurrencyAvailable, kScPerHc);
    Add(p.softCurrencyAccumulated, kScPerHc);
    p.hardCurrencyAvailable -= 1;
    Save();
    if (!InGarage()) return;
    RefreshGeneral();
    PlayGarageSound(kConfirmSound);
}

// Upgrades of the selected car

void DataController::BuyUpgrade(int& counter, int bound) {
    if (counter >= bound) return;
    SaveBatch purchase(*this);
    // The price is taken before the change: a reference into the car stays
    // valid because paying touches only the progress record.
    if (!CheckIfpowerUpsEnaugh(-(counter + 1))) return;
    ++counter;
    Save();
    RefreshGarage();
    // The car on the garage platform shows the upgrade with a rocket puff.
    if (VehicleRocket* car = world().FindFirst<VehicleRocket>()) car->PerformRocketImpulseAnimation();
}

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
        if (InGarage()) RefreshGarage();
    }
    if (anyBecameReady) Save();
}

void DataController::NewAdViewed() {
    SaveBatch batch(*this);
    Add(gameData.progressData.adsViewed, 1);
    CheckIfCarIsReadyToUnlock();
    Save();
    if (InGarage()) RefreshGarage();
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
    RefreshGarage();
    Save();
}

void DataController::UnlockCarAttempt(int currencyType) {
    const CarData* car = SelectedCar();
    if (!car) return;
    SaveBatch purchase(*this);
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
    RefreshGarage();
    Save();
}

// Garage customisation

void DataController::NewWheelsBuilded() {
    CarData* car = CarOnShow();
    const GarageWheelswitcher* wheels = garageWheelswitcher.get();
    if (!car || !wheels) return;
    const int w = wheels->currentWheelIndex;
    if (w == car->wheelSelected) return;
    if (!InRange(w, WheelCost)) {
        eng::Log::Error("DataController: no price for wheel " + std::to_string(w));
        return;
    }
    SaveBatch purchase(*this);
    if (!CheckIfSoftCurrencyEnaugh(-WheelCost[w])) return;
    car->wheelSelected = w;
    FinishCustomisation();
}

void DataController::NewWheelsColorsBuilded() {
    CarData* car = CarOnShow();
    ApplyWheelColor* paint = applyWheelColor.get();
    if (!car) return;
    if (!paint) {
        eng::Log::Error("DataController: no wheel paint applier");
        return;
    }
    SaveBatch purchase(*this);
    if (!CheckIfSoftCurrencyEnaugh(-wheelPaintCost)) return;
    // A colour without a material to read keeps what the car had.
    const std::size_t n = std::min(car->wheelColor.size(), paint->materials.size());
    for (std::size_t i = 0; i < n; ++i)
        if (paint->materials[i]) car->wheelColor[i] = paint->materials[i]->GetColor(kTint);
    paint->KeepPaint();
    ShowFittedWheels(*car);
    FinishCustomisation();
}

// Paint paged onto another wheel model is paid for the car's own wheels:
// they go back on, wearing it, and drive in it in the arena.
void DataController::ShowFittedWheels(const CarData& car) {
    GarageWheelswitcher* wheels = garageWheelswitcher.get();
    ApplyWheelColor* paint = applyWheelColor.get();
    if (!wheels || !paint || wheels->currentWheelIndex == car.wheelSelected) return;
    wheels->ChangeWheelsByIndex(car.wheelSelected);
    paint->RefreshWheelMaterials(car.wheelColor);
    paint->KeepPaint();
}

void DataController::NewBodyColorBuilded() {
    CarData* car = CarOnShow();
    ApplyColor* paint = applyColor.get();
    if (!car) return;
    // Checked before the charge: a paint that cannot be read is not sold.
    if (!paint || paint->materials.empty() || !paint->materials[0]) {
        eng::Log::Error("DataController: no body paint material");
        return;
    }
    SaveBatch purchase(*this);
    if (!CheckIfSoftCurrencyEnaugh(-bodyPaintCost)) return;
    car->BodyColor = paint->materials[0]->GetColor(kTint);
    car->metallicSlider = paint->materials[0]->GetFloat(kMetallic);
    paint->KeepPaint();
    FinishCustomisation();
}

void DataController::FinishCustomisation() {
    Save();
    GoPersonalizationMenu();
    PlayGarageSound(kConfirmSound);
}

void DataController::GoPersonalizationMenu() {
    if (UIGarageWindowsFlow* windows = world().FindFirst<UIGarageWindowsFlow>())
        windows->SwitchCanvasGroup(UIGarageWindowsFlow::kPersonalizationWindow);
    if (GarageCameraController* cameras = world().FindFirst<GarageCameraController>())
        cameras->ActivateObjectByIndex(1);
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
    for (int& level : gameData.progressData.minigameLevelsCompleted) level = 0;
}

void DataController::newCarSelected(int carIndex) { gameData.progressData.carSelected = carIndex; }

bool DataController::goToActionPhase() {
    const CarData* car = SelectedCar();
    if (!car || !car->isUnlocked) return false;
    TakeSelectedPrefabs();
    return true;
}
