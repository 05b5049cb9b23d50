/*
 * Forwards the garage's buttons to DataController and turns its saved data into texts, icons and
 * panel states. Changes in that data come back through OnGameDataChanged, which redraws the
 * panels, switches windows and plays sounds. UiGeneralDataRefresh draws the balances and the wheel
 * labels, UiCarDataRefresh the selected car with its unlock state and upgrades. Both raise
 * refreshed first and then write only to the display.
 */
#include "game/garage/UiMainMenuManager.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageCatalog.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/garage/ApplyColor.h"
#include "game/garage/ApplyWheelColor.h"
#include "game/garage/GarageCameraController.h"
#include "game/garage/Garagecarswitcher.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "game/startup/AdsController.h"
#include "game/startup/ConsentController.h"
#include "game/startup/RewardedAdController.h"
#include "game/state/DataController.h"
#include "game/vehicle/VehicleRocket.h"

namespace {

constexpr const char* kConfirmSound = "3";
constexpr const char* kRefusalSound = "2";
constexpr int kCloseCamera = 1;

// An empty handle is skipped here and in SetText, so an unlinked widget loses only its own display
// and the refreshes need not test each one.
void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* o = object.get()) o->SetActive(shown);
}

void SetText(const eng::Handle<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get()) t->SetText(text);
}

}  // namespace

// Held from the start, so that the car switcher's first refresh finds it
// whichever component starts first.
void UiMainMenuManager::Awake() { dataController = DataController::instance; }

void UiMainMenuManager::OnEnable() {
    // The lambda captures a bare this, so the subscription must end before the object does;
    // OnDisable ends it with the kept token.
    changeSubscription_ = DataController::OnGameDataChanged.Subscribe(
        [this](const GameDataChange& change) { OnGameDataChanged(change); });
}

void UiMainMenuManager::OnDisable() { DataController::OnGameDataChanged.Unsubscribe(changeSubscription_); }

void UiMainMenuManager::Start() {
    // Read again because the instance may have been set only after this component's Awake.
    dataController = DataController::instance;
    UiGeneralDataRefresh();
    UiCarDataRefresh();
    if (const DataController* c = dataController.get()) {
        // The paint costs are written only here and neither refresh touches them, so they must
        // have their values before Start.
        SetText(softCurrencyText_BodyPaint, std::to_string(c->bodyPaintCost));
        SetText(softCurrencyText_WheelPaint, std::to_string(c->wheelPaintCost));
    }
}

// Each change answered as the player has always seen it, panels before
// sounds; a refused price is answered by the store, not by the panels.
void UiMainMenuManager::OnGameDataChanged(const GameDataChange& change) {
    switch (change.kind) {
        case GameDataChange::Kind::BalanceChanged:
            UiGeneralDataRefresh();
            PlaySound(kConfirmSound);
            break;
        case GameDataChange::Kind::PriceRefused:
            // The store says what was missing before it opens.
            if (change.shortOf) ShowRefusal(change.shortOf, change.price);
            ShowStore();
            PlaySound(kRefusalSound);
            break;
        case GameDataChange::Kind::CarStateChanged:
        case GameDataChange::Kind::CarUpgraded:
            UiCarDataRefresh();
            UiGeneralDataRefresh();
            if (change.kind == GameDataChange::Kind::CarUpgraded) PuffTheCarOnDisplay();
            break;
        // The fitted wheels are settled first; the case then falls through to share the window,
        // camera and sound of the other customisations.
        case GameDataChange::Kind::WheelsPainted: ShowFittedWheels(); [[fallthrough]];
        case GameDataChange::Kind::CarCustomised:
            GoPersonalizationMenu();
            PlaySound(kConfirmSound);
            break;
        case GameDataChange::Kind::RecordReplaced: UiGeneralDataRefresh(); break;
        // Nothing on these panels answers this kind; it is listed so that the switch names it
        // openly.
        case GameDataChange::Kind::TotalsAsked: break;
    }
}

void UiMainMenuManager::PlaySound(const char* name) {
    if (AudioManagerMainMenu* sounds = audioManagerMainMenu.get()) sounds->Play(name);
}

void UiMainMenuManager::ShowStore() {
    UIGarageWindowsFlow* windows = world().FindFirst<UIGarageWindowsFlow>();
    if (BF_ASSERT(windows, "UiMainMenuManager: the garage has no UIGarageWindowsFlow"))
        windows->SwitchCanvasGroup(UIGarageWindowsFlow::kStoreWindow);
}

void UiMainMenuManager::GoPersonalizationMenu() {
    if (UIGarageWindowsFlow* windows = world().FindFirst<UIGarageWindowsFlow>())
        windows->SwitchCanvasGroup(UIGarageWindowsFlow::kPersonalizationWindow);
    // The two lookups are guarded separately, so the camera still moves in when there is no window
    // flow.
    if (GarageCameraController* cameras = world().FindFirst<GarageCameraController>())
        cameras->ActivateObjectByIndex(kCloseCamera);
}

// Paint paged onto another wheel model is paid for the car's own wheels:
// they go back on, wearing it, and drive in it in the arena.
void UiMainMenuManager::ShowFittedWheels() {
    ApplyWheelColor* paint = world().FindFirst<ApplyWheelColor>();
    GarageWheelswitcher* wheels = world().FindFirst<GarageWheelswitcher>();
    DataController* controller = dataController.get();
    const int index = CarOnShow();
    if (!paint || !controller || !controller->IsValidCarIndex(index)) return;
    // This is enough when the wheels on show are already the fitted model, or when there is no
    // wheel switcher, and the method then returns below. After a change of model the paint is kept
    // again, because the record has to match the materials the applier holds by then.
    paint->KeepPaint();
    const CarData& car = controller->gameData.carDataList[index];
    if (!wheels || wheels->currentWheelIndex == car.wheelSelected) return;
    wheels->ChangeWheelsByIndex(car.wheelSelected);
    paint->RefreshWheelMaterials(car.wheelColor);
    paint->KeepPaint();
}

void UiMainMenuManager::PuffTheCarOnDisplay() {
    if (VehicleRocket* car = world().FindFirst<VehicleRocket>()) car->PerformRocketImpulseAnimation();
}

// Gives the switcher's index, not the saved carSelected that UiCarDataRefresh draws from. The
// result is -1 when there is no switcher, so the index needs a check before it is used on the car
// list.
int UiMainMenuManager::CarOnShow() const {
    const Garagecarswitcher* cars = world().FindFirst<Garagecarswitcher>();
    return BF_ASSERT(cars, "UiMainMenuManager: no garage car switcher") ? cars->currentIndex : -1;
}

// The assertion reports a missing controller but null is still returned, so callers have to test
// the result.
DataController* UiMainMenuManager::Controller() const {
    DataController* controller = dataController.get();
    BF_ASSERT(controller, "UiMainMenuManager: no data controller");
    return controller;
}

void UiMainMenuManager::UiGeneralDataRefresh() {
    // Raised before the controller is checked, so listeners hear of the refresh even when nothing
    // can be drawn, and they hear of it before the labels change.
    refreshed.Invoke("UiGeneralDataRefresh");
    const DataController* controller = Controller();
    if (!controller) return;
    const ProgressData& p = controller->gameData.progressData;
    // The clamp affects the label alone: with a maximum of 999, a balance of 1200 reads 999 while
    // the saved figure stays 1200. A negative balance reads 0.
    SetText(textoCurrentHardCurrency, std::to_string(std::clamp(p.hardCurrencyAvailable, 0, hardCurrencyMax)));
    const std::string coins = std::to_string(std::clamp(p.softCurrencyAvailable, 0, softCurrencyMax));
    for (const auto& label : textoCurrentSoftCurrency) SetText(label, coins);
    const std::string powerUps = std::to_string(std::clamp(p.powerUpsAvailable, 0, powerUpsMax));
    for (const auto& label : textoCurrentPowerUps) SetText(label, powerUps);
    if (const GarageWheelswitcher* wheels = garageWheelswitcher.get()) {
        const int w = wheels->currentWheelIndex;
        // Costs and names are bounded separately because the two lists can differ in length. A
        // wheel beyond the end of one leaves that label as it was.
        if (w >= 0 && w < static_cast<int>(controller->WheelCost.size()))
            SetText(softCurrencyText_WheelType, std::to_string(controller->WheelCost[w]));
        if (w >= 0 && w < static_cast<int>(wheelNames.size())) SetText(wheelNameText, wheelNames[w]);
    }
}

void UiMainMenuManager::UiCarDataRefresh() {
    refreshed.Invoke("UiCarDataRefresh");
    DataController* controller = Controller();
    if (!controller) return;
    const int index = controller->gameData.progressData.carSelected;
    // An invalid selection leaves the panels as they were last drawn.
    if (!controller->IsValidCarIndex(index)) return;
    const CarData& car = controller->gameData.carDataList[index];
    if (index < static_cast<int>(carNames.size())) SetText(carNameText, carNames[index]);
    // The index counts from 0 and the label from 1, so index 2 of 8 cars reads "3 / 8".
    SetText(carNumberText, std::to_string(index + 1) + " / " + std::to_string(controller->gameData.carDataList.size()));
    // The three states exclude each other, and isUnlocked wins over isReadyToUnlock. Each branch
    // also hides what it does not use, because the widgets still show the state of the car drawn
    // before. In the locked branch, resourcesToUnlock and softCurrencyButton are left to
    // ShowUnlockProgress.
    if (car.isUnlocked) {
        for (auto* hidden : {&resourcesToUnlock, &softCurrencyButton, &hardCurrencyButton, &readyToUnlockButton})
            SetShown(*hidden, false);
        SetShown(playButton, true);
    } else if (car.isReadyToUnlock) {
        for (auto* hidden : {&resourcesToUnlock, &softCurrencyButton, &hardCurrencyButton, &playButton})
            SetShown(*hidden, false);
        SetShown(readyToUnlockButton, true);
    } else {
        SetShown(playButton, false);
        SetShown(readyToUnlockButton, false);
        // A price of 0 means the car is not offered for hard currency. The button is independent
        // of the unlock type, so it can stand beside the coin price or beside the progress count.
        SetShown(hardCurrencyButton, car.hcToUnlock != 0);
        if (car.hcToUnlock != 0) SetText(hardCurrencyText, std::to_string(car.hcToUnlock));
        ShowUnlockProgress(car.unlockItemType, car.itemsCollected, car.itemsToUnlock);
    }
    // One available customisation is enough to show the entry, and this applies to locked cars as
    // well.
    SetShown(Personaliza, car.isBodyPaintAvailable || car.iswheelChangeAvailabe || car.isWheelPaintAvailable);
    UiRefreshPowerUpsPanelLayout(index);
}

// By the car's unlock type: 2 is bought for coins, 1 and 0 show how far
// the rewarded videos or the collected items have come.
void UiMainMenuManager::ShowUnlockProgress(int unlockItemType, int itemsCollected, int itemsToUnlock) {
    if (unlockItemType == 2) {
        SetShown(resourcesToUnlock, false);
        SetShown(softCurrencyButton, true);
        // For this type itemsToUnlock is a price and itemsCollected is not used: 5000 reads
        // "5000". For types 0 and 1 it is a target, so 3 collected of 8 reads "3/8".
        SetText(softCurrencyText, std::to_string(itemsToUnlock));
        return;
    }
    // Any other type leaves the resource panel and the coin button as they were.
    if (unlockItemType != 0 && unlockItemType != 1) return;
    SetShown(resourcesToUnlock, true);
    SetShown(softCurrencyButton, false);
    SetShown(imagenRuedasConseguidas, unlockItemType == 0);
    SetShown(imagenAnunciosVistos, unlockItemType == 1);
    SetText(textoItemsActualesDesbloqueo, std::to_string(itemsCollected) + "/" + std::to_string(itemsToUnlock));
    // UnlockHow returns a finished sentence with its number already filled in, so it is set as a
    // literal and not as a pattern.
    if (eng::Text* t = unlockHowText.get()) t->SetLiteral(UnlockHow(unlockItemType, itemsToUnlock));
}

// How the car unlocks, in words beside the count.
std::string UiMainMenuManager::UnlockHow(int unlockItemType, int itemsToUnlock) {
    const eng::MessageCatalog& words = eng::MessageCatalog::Current();
    // The count is used twice: Plural chooses the form by it, then Format puts it in place of {0}.
    // In English, 1 gives "Watch 1 video" and 5 gives "Watch 5 videos".
    const std::string pattern = unlockItemType == 1
                                    ? words.Plural("Watch {0} video", "Watch {0} videos", itemsToUnlock)
                                    : words.Plural("Collect {0} part", "Collect {0} parts", itemsToUnlock);
    return eng::Culture::Current().Format(pattern, itemsToUnlock);
}

void UiMainMenuManager::UiRefreshPowerUpsPanelLayout(int carIndex) {
    DataController* controller = Controller();
    if (!controller || !controller->IsValidCarIndex(carIndex)) return;
    const CarData& c = controller->gameData.carDataList[carIndex];
    const int ce = c.currentEngineUpgrades, me = c.maxEngineUpgrades;
    const int cn = c.currentNitroUpgrades, mn = c.maxNitroUpgrades;
    // The price shown equals the level the purchase leads to: with 2 upgrades in 4 slots, the next
    // upgrade shows 3 and the next slot 5. Upgrades are bounded by the car's own slots, and slots
    // by the controller's limit. At 4 of 4 the upgrade reads "Max", and one more slot turns it
    // back into a price of 5.
    ShowCost(engineUpgradeCostValue.get(), engineUpgradeUnitsImage.get(), ce == me, ce + 1);
    ShowCost(engineSlotCostValue.get(), engineSlotUnitsImage.get(), me == controller->EngineUpgradesLimit, me + 1);
    ShowCost(nitroUpgradeCostValue.get(), nitroUpgradeUnitsImage.get(), cn == mn, cn + 1);
    ShowCost(nitroSlotCostValue.get(), nitroSlotUnitsImage.get(), mn == controller->No2UpgradesLimit, mn + 1);
    ShowSlots(enginePowerUpSlots, ce, me);
    ShowSlots(enginePowerUpSlots_1, ce, me);
    ShowSlots(no2PowerUpSlots, cn, mn);
    ShowSlots(no2PowerUpSlots_1, cn, mn);
}

void UiMainMenuManager::ShowCost(eng::Text* text, eng::GameObject* icon, bool atBound, int price) {
    if (text) text->SetText(atBound ? "Max" : std::to_string(price));
    // The unit icon belongs to the number, so it is hidden beside "Max".
    if (icon) icon->SetActive(!atBound);
}

// Slot 0 always shows as upgraded, so a row shows max + 1 images.
void UiMainMenuManager::ShowSlots(const std::vector<eng::Handle<eng::Image>>& row, int current, int max) const {
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        eng::Image* slot = row[i].get();
        if (!slot) continue;
        // With current 1 and max 3 in a row of five, images 0 and 1 get the upgraded alpha, 2 and
        // 3 the available one, and 4 is fully transparent. Images are faded and not deactivated,
        // so the same pass can bring them back when a slot is bought.
        slot->SetAlpha(i <= current ? powerUpSlotBuildedAlpha : i <= max ? powerUpSlotAvailableAlpha : 0.0f);
    }
}

// A paint bought stays on the car when its window closes.
void UiMainMenuManager::ApplyBodyColour() {
    DataController* c = Controller();
    ApplyColor* paint = world().FindFirst<ApplyColor>();
    if (!c) return;
    // Without an applier there is no paint to read, and the controller says so.
    if (c->NewBodyColorBuilded(CarOnShow(), paint ? paint->materials : std::vector<eng::MaterialPtr>{}))
        paint->KeepPaint();
}
// Unlike the body colour, nothing is kept here: the WheelsPainted change leads to
// ShowFittedWheels, which may first have to put the car's own wheels back on.
void UiMainMenuManager::ApplyWheelColour() {
    DataController* c = Controller();
    ApplyWheelColor* paint = world().FindFirst<ApplyWheelColor>();
    if (!c) return;
    if (!BF_ASSERT(paint, "UiMainMenuManager: no wheel paint applier")) return;
    // The paint bought is kept as the change is answered.
    c->NewWheelsColorsBuilded(CarOnShow(), paint->materials);
}
void UiMainMenuManager::ApplyWheelType() {
    DataController* c = Controller();
    const GarageWheelswitcher* wheels = world().FindFirst<GarageWheelswitcher>();
    // The switcher's index is the model being tried on, which can differ from the car's saved
    // wheelSelected until the purchase goes through.
    if (c && wheels) c->NewWheelsBuilded(CarOnShow(), wheels->currentWheelIndex);
}
// This handler and the purchase handlers below only pass the request on. The panels are redrawn
// from OnGameDataChanged, so no refresh belongs here.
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

// The placement goes on unchanged, so the caller must pass one that the ad controller knows.
void UiMainMenuManager::ShowRewardedVideo(const std::string& adPlacement) {
    RewardedAdController* ads = world().FindFirst<RewardedAdController>();
    if (BF_ASSERT(ads, "UiMainMenuManager: no RewardedAdController in the garage")) ads->ShowAd(adPlacement);
}

void UiMainMenuManager::OpenPrivacyOptions() {
    AdsController* ads = world().FindFirst<AdsController>();
    if (BF_ASSERT(ads, "UiMainMenuManager: no AdsController in the loaded scenes")) ads->OpenPrivacyOptions();
    // The sound answers the press itself, so it plays even when no AdsController was found.
    if (AudioManagerMainMenu* audio = audioManagerMainMenu.get()) audio->Play("1");
}

void UiMainMenuManager::ResetConsentInformation() {
    ConsentController* consent = world().FindFirst<ConsentController>();
    if (BF_ASSERT(consent, "UiMainMenuManager: no ConsentController in the garage")) consent->ResetConsentInformation();
}

// "Not enough coins: 2500 needed", a pattern per currency, so that the
// line follows a change of language with its figure.
void UiMainMenuManager::ShowRefusal(const char* shortOf, int price) {
    // shortOf must not be null, because it is joined into the string; OnGameDataChanged tests it
    // before calling. Only the price is an argument, and the currency word is part of the pattern.
    if (eng::Text* t = refusalText.get()) t->SetFormat(std::string("Not enough ") + shortOf + ": {0} needed", price);
}

// None of the refreshes empties this line, so a refusal stays until this is called or another
// refusal replaces it.
void UiMainMenuManager::ClearRefusal() {
    if (eng::Text* t = refusalText.get()) t->SetText("");
}
