/*
 * Matches the placement text and forwards the grant to the first fitting object in the scene; a
 * missing receiver gives a warning and no reward.
 */
#include "game/startup/RewardedAdController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/startup/TimedRewardOffer.h"

void RewardedAdController::ShowAd(const std::string& adPlacement) {
    if (adPlacement == "1") {
        if (TimedRewardOffer* offer = world().FindFirst<TimedRewardOffer>())
            offer->storeRewardedShown();
        else
            eng::Log::Warning("RewardedAdController: no timed reward offer in the scene for placement 1");
        return;
    }
    // Compared as whole text, so "02" ends here without a warning.
    if (adPlacement != "2") return;
    SoftCurrencyFarmingManager* farming = world().FindFirst<SoftCurrencyFarmingManager>();
    if (!farming) {
        eng::Log::Warning("RewardedAdController: no SoftCurrencyFarmingManager in the scene for placement 2");
        return;
    }
    farming->MultiplyCoins();
}
