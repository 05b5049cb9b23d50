/*
 * Compares the placement text exactly and passes the grant to a component looked up in the world
 * at each call, so no pointer is kept between calls. When that component is missing, a warning is
 * logged and nothing is granted.
 */
#include "game/startup/RewardedAdController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/startup/TimedRewardOffer.h"
#include "game/state/DataController.h"

void RewardedAdController::ShowAd(const std::string& adPlacement) {
    if (adPlacement == "1") {
        TimedRewardOffer* offer = world().FindFirst<TimedRewardOffer>();
        if (!offer) {
            eng::Log::Warning("RewardedAdController: no timed reward offer in the scene for placement 1");
            return;
        }
        // Reached only with an offer present, so the video count below cannot rise for a reward
        // nobody could grant.
        offer->storeRewardedShown();
        // Taking it is this platform's rewarded video: it counts toward the
        // car that unlocks by videos.
        if (DataController* controller = DataController::instance) controller->NewAdViewed();
        return;
    }
    if (adPlacement != "2") return;
    SoftCurrencyFarmingManager* farming = world().FindFirst<SoftCurrencyFarmingManager>();
    if (!farming) {
        eng::Log::Warning("RewardedAdController: no SoftCurrencyFarmingManager in the scene for placement 2");
        return;
    }
    farming->MultiplyCoins();
}
