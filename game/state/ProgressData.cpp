#include "game/state/ProgressData.h"

#include "game/state/JsonFields.h"
#include "game/state/RestoreMoment.h"

ProgressData::ProgressData()
    : actionPhaseHardCurrencyTimeRestore(RestoreMoment::Now()),
      rewardedVideoHardCurrencyTimeRestore(actionPhaseHardCurrencyTimeRestore) {}

nlohmann::ordered_json ProgressData::ToJson() const {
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

ProgressData ProgressData::FromJson(const nlohmann::ordered_json& j) {
    ProgressData p;
    JsonFields::Read(j, "carSelected", p.carSelected);
    JsonFields::Read(j, "kilometersTraveled", p.kilometersTraveled);
    JsonFields::Read(j, "powerUpsAvailable", p.powerUpsAvailable);
    JsonFields::Read(j, "powerUpsAccumulated", p.powerUpsAccumulated);
    JsonFields::Read(j, "adsViewed", p.adsViewed);
    JsonFields::Read(j, "softCurrencyAvailable", p.softCurrencyAvailable);
    JsonFields::Read(j, "softCurrencyAccumulated", p.softCurrencyAccumulated);
    JsonFields::Read(j, "hardCurrencyAvailable", p.hardCurrencyAvailable);
    JsonFields::Read(j, "hardCurrencyAccumulated", p.hardCurrencyAccumulated);
    JsonFields::Read(j, "hardCurrencyCollectedActionPhaseCurrent", p.hardCurrencyCollectedActionPhaseCurrent);
    JsonFields::Read(j, "hardCurrencyInActionPhaseMax", p.hardCurrencyInActionPhaseMax);
    JsonFields::Read(j, "actionPhaseHardCurrencyTimeRestore", p.actionPhaseHardCurrencyTimeRestore);
    JsonFields::Read(j, "softCurrencyFarmingBonus", p.softCurrencyFarmingBonus);
    JsonFields::Read(j, "rewardedVideoHardCurrencyTimeRestore", p.rewardedVideoHardCurrencyTimeRestore);
    JsonFields::Read(j, "rewardedVideoHardCurrencyValue", p.rewardedVideoHardCurrencyValue);
    JsonFields::Read(j, "isRewardedVideoHardCurrencyAvailable", p.isRewardedVideoHardCurrencyAvailable);
    JsonFields::Read(j, "minigameLevelsCompleted", p.minigameLevelsCompleted);
    return p;
}
