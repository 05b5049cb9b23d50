/*
 * Keeps the garage's display of collected hard currency and its restore countdown in step with the
 * saved progress. Start reads the record, shows either the counter or the bonus, and then
 * schedules a check once a second. HasReachedRestoreTime does both jobs of that check: it writes
 * the countdown and, when the moment has passed, resets the record, shows the new counter and
 * saves. The Temp fields mirror the record and are written together with it.
 */
#include "game/garage/HardCurrencyManagerMainMenu.h"

#include <chrono>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/DataController.h"
#include "game/state/SaveSystem.h"

void HardCurrencyManagerMainMenu::Start() {
    dataController = DataController::instance;
    DataController* controller = dataController.get();
    if (!BF_ASSERT(controller, "HardCurrencyManagerMainMenu: no data controller")) return;
    ProgressData& p = controller->gameData.progressData;
    todayRestoreTime = RestoreMoment::Read(p.actionPhaseHardCurrencyTimeRestore, std::chrono::hours(hoursToRestoreHc));
    softCurrencyFarmingBonusTemp = p.softCurrencyFarmingBonus;
    hardCurrencyCollectedActionPhaseCurrentTemp = p.hardCurrencyCollectedActionPhaseCurrent;
    hardCurrencyInActionPhaseMaxTemp = p.hardCurrencyInActionPhaseMax;
    // The call is more than a test: when the moment has passed it restores and shows the new
    // counter itself, so only the other case is left to display here.
    if (!HasReachedRestoreTime()) {
        if (hardCurrencyCollectedActionPhaseCurrentTemp == hardCurrencyInActionPhaseMaxTemp) {
            // A factor of 1 or less means no bonus has been drawn for this allowance yet. The draw
            // is saved at once, so opening the garage again shows the same factor instead of
            // drawing another; with the default limits it is 2 or 3.
            if (softCurrencyFarmingBonusTemp <= 1) {
                softCurrencyFarmingBonusTemp = eng::Random::Range(scFarmingBonusMin, scFarmingBonusMax);
                p.softCurrencyFarmingBonus = softCurrencyFarmingBonusTemp;
                SaveSystem::SaveGameData(controller->gameData);
            }
            ShowBonus(softCurrencyFarmingBonusTemp);
        } else {
            ShowCounter(hardCurrencyCollectedActionPhaseCurrentTemp, hardCurrencyInActionPhaseMaxTemp);
        }
    }
    InvokeRepeating([this] { Check(); }, 0.0f, 1.0f);
}

bool HardCurrencyManagerMainMenu::HasReachedRestoreTime() {
    DataController* controller = dataController.get();
    if (!controller) return false;
    const auto now = eng::WallClock::NowUtc();
    // Components truncated toward zero, as a span of time shows them: past
    // the moment they read as zero or below.
    const long long remaining = (todayRestoreTime - now).count();
    // Parts are not padded: 3725 seconds left reads 1:2:5. The hours wrap at 24, so a wait of 25
    // hours would read as 1.
    if (eng::Text* t = timerText.get())
        t->SetText(std::to_string(remaining / 3600 % 24) + ":" + std::to_string(remaining / 60 % 60) + ":" +
                   std::to_string(remaining % 60));
    if (now < todayRestoreTime) return false;

    ProgressData& p = controller->gameData.progressData;
    softCurrencyFarmingBonusTemp = p.softCurrencyFarmingBonus = 1;
    hardCurrencyInActionPhaseMaxTemp = p.hardCurrencyInActionPhaseMax =
        eng::Random::Range(controller->hcFarmingMin, controller->hcFarmingMax);
    hardCurrencyCollectedActionPhaseCurrentTemp = p.hardCurrencyCollectedActionPhaseCurrent = 0;
    // Counted from now and not from the moment that passed, so a long absence brings one restore
    // and a full new wait.
    todayRestoreTime = now + std::chrono::hours(hoursToRestoreHc);
    p.actionPhaseHardCurrencyTimeRestore = RestoreMoment::Text(todayRestoreTime);
    ShowCounter(0, hardCurrencyInActionPhaseMaxTemp);
    // Saved last, so the file holds the new allowance, the zeroed counter, the bonus of 1 and the
    // next moment together.
    SaveSystem::SaveGameData(controller->gameData);
    return true;
}

void HardCurrencyManagerMainMenu::ShowCounter(int collected, int max) {
    if (eng::Text* t = hcScText.get()) t->SetText(std::to_string(collected) + "/" + std::to_string(max));
    if (eng::Image* image = hcScImage.get()) image->sprite = hcScSprites[1];
}

void HardCurrencyManagerMainMenu::ShowBonus(int bonus) {
    if (eng::Text* t = hcScText.get()) t->SetText("x " + std::to_string(bonus));
    if (eng::Image* image = hcScImage.get()) image->sprite = hcScSprites[0];
}
