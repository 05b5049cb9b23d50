/*
 * Runs an offer that pays hard currency and then stays closed for a waiting period. The saved
 * record holds whether the offer is open, its amount and the moment it reopens. While it is
 * closed, a check once a second updates the countdown until HasReachedRestoreTime opens the offer,
 * which ends the checks. storeRewardedShown pays out, closes the offer and starts the checks
 * again.
 */
#include "game/garage/HardCurrencyRewardedVideo.h"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/DataController.h"
#include "game/state/SaveSystem.h"

void HardCurrencyRewardedVideo::Start() {
    dataController = DataController::instance;
    const DataController* controller = dataController.get();
    if (!BF_ASSERT(controller, "HardCurrencyRewardedVideo: no data controller")) return;
    const ProgressData& p = controller->gameData.progressData;
    todayRestoreTime = RestoreMoment::Read(p.rewardedVideoHardCurrencyTimeRestore, Period());
    ShowValue(p.rewardedVideoHardCurrencyValue);
    if (p.isRewardedVideoHardCurrencyAvailable) {
        ShowAvailable(true);
        return;
    }
    // If the wait ran out while the garage was closed, this call opens and saves the offer at
    // once, and no checks are needed.
    if (HasReachedRestoreTime()) return;
    ShowAvailable(false);
    StartChecks();
}

bool HardCurrencyRewardedVideo::HasReachedRestoreTime() {
    DataController* controller = dataController.get();
    if (!controller) return false;
    const auto now = eng::WallClock::NowUtc();
    const long long remaining = (todayRestoreTime - now).count();
    if (eng::Text* t = timerText.get())
        t->SetText(std::to_string(remaining / 60 % 60) + ":" + std::to_string(remaining % 60));
    if (now < todayRestoreTime) return false;

    ProgressData& p = controller->gameData.progressData;
    // Keeps a later moment in the record while the offer is open; storeRewardedShown overwrites
    // it, so the wait the player sees runs from the showing and not from the opening.
    todayRestoreTime = now + Period();
    p.rewardedVideoHardCurrencyTimeRestore = RestoreMoment::Text(todayRestoreTime);
    p.isRewardedVideoHardCurrencyAvailable = true;
    ShowAvailable(true);
    SaveSystem::SaveGameData(controller->gameData);
    return true;
}

void HardCurrencyRewardedVideo::storeRewardedShown() {
    DataController* controller = dataController.get();
    if (!BF_ASSERT(controller, "HardCurrencyRewardedVideo: no data controller; the offer grants nothing")) return;
    ProgressData& p = controller->gameData.progressData;
    todayRestoreTime = eng::WallClock::NowUtc() + Period();
    p.rewardedVideoHardCurrencyTimeRestore = RestoreMoment::Text(todayRestoreTime);
    p.isRewardedVideoHardCurrencyAvailable = false;
    ShowAvailable(false);
    // Read before the next amount is drawn, so the player is paid the amount that was on display
    // and not the one that replaces it.
    const int amount = p.rewardedVideoHardCurrencyValue;
    UpdateHcValueRewardByVr();
    controller->ChangeHardCurrencyAvailable(amount);
    StartChecks();
}

void HardCurrencyRewardedVideo::UpdateHcValueRewardByVr() {
    const int r = eng::Random::Range(0, 100);
    // The draw runs from 0 to 99, which makes the odds 60 percent for 2, 25 for 3, 10 for 5 and 5
    // for 10. The limits belong to the next band: 60 gives 3 and 95 gives 10.
    const int value = r < 60 ? 2 : r < 85 ? 3 : r < 95 ? 5 : 10;
    if (DataController* controller = dataController.get())
        controller->gameData.progressData.rewardedVideoHardCurrencyValue = value;
    ShowValue(value);
}

std::chrono::seconds HardCurrencyRewardedVideo::Period() const {
    // The waiting time may be a fraction of an hour; the saved text keeps
    // whole seconds.
    return std::chrono::seconds(std::lround(static_cast<double>(hoursToRestoreHc) * 3600.0));
}

// Only the alphas change, so the icon and the countdown keep their colours.
void HardCurrencyRewardedVideo::ShowAvailable(bool available) {
    // Icon and countdown swap places: one is fully visible while the other is fully transparent.
    if (eng::Image* icon = PlayIcon.get()) icon->SetAlpha(available ? 1.0f : 0.0f);
    if (eng::Text* t = timerText.get()) t->SetAlpha(available ? 0.0f : 1.0f);
    if (eng::Button* b = button.get()) {
        b->SetEnabled(available);
        b->SetInteractable(available);
    }
}

void HardCurrencyRewardedVideo::ShowValue(int value) {
    if (eng::Text* t = hcRewardValueText.get()) t->SetText(std::to_string(value));
}

// A new request replaces the checks already running. Once the offer is
// available the checks stop: nothing of them shows then.
void HardCurrencyRewardedVideo::StartChecks() {
    CancelInvoke(checks_);
    // The first check has no delay, so the countdown does not wait a second before it shows the
    // new period.
    checks_ = InvokeRepeating([this] { Check(); }, 0.0f, 1.0f);
}

void HardCurrencyRewardedVideo::Check() {
    // True comes back only from the check that opens the offer, so the schedule ends itself there.
    if (HasReachedRestoreTime()) CancelInvoke(checks_);
}
