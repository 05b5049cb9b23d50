/*
 * Converts the player's progress between its struct and a JSON object, and gives a new record its
 * starting restore moments. Writing and reading spell out the same keys by hand, so the two lists
 * must stay in step: a key that is written but not read back falls to its default at the next
 * load.
 */
#include "game/state/ProgressData.h"

#include "game/state/JsonFieldReader.h"
#include "game/state/JsonFields.h"
#include "game/state/RestoreMoment.h"

// The clock is read once and the second moment is copied from the first, so the two texts are
// identical. This relies on the header declaring actionPhaseHardCurrencyTimeRestore first, since
// members are initialised in declaration order.
ProgressData::ProgressData()
    : actionPhaseHardCurrencyTimeRestore(RestoreMoment::Now()),
      rewardedVideoHardCurrencyTimeRestore(actionPhaseHardCurrencyTimeRestore) {}

nlohmann::ordered_json ProgressData::ToJson() const {
    // An ordered_json keeps its keys in the order they are inserted, so the order of these
    // assignments is the order in the file.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["carSelected"] = carSelected;
    j["kilometersTraveled"] = JsonFields::Float(kilometersTraveled);
    j["powerUpsAvailable"] = powerUpsAvailable;
    j["powerUpsAccumulated"] = powerUpsAccumulated;
    j["adsViewed"] = adsViewed;
    j["softCurrencyAvailable"] = softCurrencyAvailable;
    j["softCurrencyAccumulated"] = softCurrencyAccumulated;
    j["hardCurrencyAvailable"] = hardCurrencyAvailable;
    j["hardCurrencyAccumulated"] = hardCurrencyAccumulated;
    j["hardCurrencyCollectedActionPhaseCurrent"] = hardCurrencyCollectedActionPhaseCurrent;
    j["hardCurrencyInActionPhaseMax"] = hardCurrencyInActionPhaseMax;
    j["actionPhaseHardCurrencyTimeRestore"] = actionPhaseHardCurrencyTimeRestore;
    j["softCurrencyFarmingBonus"] = softCurrencyFarmingBonus;
    j["rewardedVideoHardCurrencyTimeRestore"] = rewardedVideoHardCurrencyTimeRestore;
    j["rewardedVideoHardCurrencyValue"] = rewardedVideoHardCurrencyValue;
    j["isRewardedVideoHardCurrencyAvailable"] = isRewardedVideoHardCurrencyAvailable;
    j["minigameLevelsCompleted"] = minigameLevelsCompleted;
    return j;
}

ProgressData ProgressData::FromJson(const nlohmann::ordered_json& j, const std::string& where,
                              std::vector<std::string>& mismatches) {
    // Starts as a new player's progress, and the reads below write over it in place. A field that
    // a read leaves untouched therefore keeps its default, such as 5 for
    // hardCurrencyInActionPhaseMax, or the moment of this call for a restore time.
    ProgressData p;
    JsonFieldReader r(j, where, mismatches);
    r.Read("carSelected", p.carSelected);
    r.Read("kilometersTraveled", p.kilometersTraveled);
    r.Read("powerUpsAvailable", p.powerUpsAvailable);
    r.Read("powerUpsAccumulated", p.powerUpsAccumulated);
    r.Read("adsViewed", p.adsViewed);
    r.Read("softCurrencyAvailable", p.softCurrencyAvailable);
    r.Read("softCurrencyAccumulated", p.softCurrencyAccumulated);
    r.Read("hardCurrencyAvailable", p.hardCurrencyAvailable);
    r.Read("hardCurrencyAccumulated", p.hardCurrencyAccumulated);
    r.Read("hardCurrencyCollectedActionPhaseCurrent", p.hardCurrencyCollectedActionPhaseCurrent);
    r.Read("hardCurrencyInActionPhaseMax", p.hardCurrencyInActionPhaseMax);
    r.Read("actionPhaseHardCurrencyTimeRestore", p.actionPhaseHardCurrencyTimeRestore);
    r.Read("softCurrencyFarmingBonus", p.softCurrencyFarmingBonus);
    r.Read("rewardedVideoHardCurrencyTimeRestore", p.rewardedVideoHardCurrencyTimeRestore);
    r.Read("rewardedVideoHardCurrencyValue", p.rewardedVideoHardCurrencyValue);
    r.Read("isRewardedVideoHardCurrencyAvailable", p.isRewardedVideoHardCurrencyAvailable);
    r.Read("minigameLevelsCompleted", p.minigameLevelsCompleted);
    return p;
}
