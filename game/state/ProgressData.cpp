/*
 * Converts the player's progress to JSON and back through one field list, Fields. ToJson has the
 * list visited by a writer and FromJson by a JsonFieldReader, so a field added there is both saved
 * and loaded, and one left out is neither.
 */
#include "game/state/ProgressData.h"

#include "game/state/JsonFieldReader.h"
#include "game/state/JsonFields.h"
#include "game/state/RestoreMoment.h"

// The second moment copies the first, so both are equal. This relies on
// actionPhaseHardCurrencyTimeRestore being declared first in the struct, since members are
// initialised in declaration order.
ProgressData::ProgressData()
    : actionPhaseHardCurrencyTimeRestore(RestoreMoment::Now()),
      rewardedVideoHardCurrencyTimeRestore(actionPhaseHardCurrencyTimeRestore) {}

namespace {

// The saved fields in file order: the one list that writing and reading
// share.
template <class Record, class Visit>
void Fields(Record& p, Visit&& visit) {
    // The keys are the file format: after a rename, the value stored under the old key is no
    // longer found and the field keeps its default.
    visit("carSelected", p.carSelected);
    visit("kilometersTraveled", p.kilometersTraveled);
    visit("powerUpsAvailable", p.powerUpsAvailable);
    visit("powerUpsAccumulated", p.powerUpsAccumulated);
    visit("adsViewed", p.adsViewed);
    visit("softCurrencyAvailable", p.softCurrencyAvailable);
    visit("softCurrencyAccumulated", p.softCurrencyAccumulated);
    visit("hardCurrencyAvailable", p.hardCurrencyAvailable);
    visit("hardCurrencyAccumulated", p.hardCurrencyAccumulated);
    visit("hardCurrencyCollectedActionPhaseCurrent", p.hardCurrencyCollectedActionPhaseCurrent);
    visit("hardCurrencyInActionPhaseMax", p.hardCurrencyInActionPhaseMax);
    visit("actionPhaseHardCurrencyTimeRestore", p.actionPhaseHardCurrencyTimeRestore);
    visit("softCurrencyFarmingBonus", p.softCurrencyFarmingBonus);
    visit("rewardedVideoHardCurrencyTimeRestore", p.rewardedVideoHardCurrencyTimeRestore);
    visit("rewardedVideoHardCurrencyValue", p.rewardedVideoHardCurrencyValue);
    visit("isRewardedVideoHardCurrencyAvailable", p.isRewardedVideoHardCurrencyAvailable);
    visit("minigameLevelsCompleted", p.minigameLevelsCompleted);
}

}  // namespace

nlohmann::ordered_json ProgressData::ToJson() const {
    return JsonFields::Write([this](auto visit) { Fields(*this, visit); });
}

ProgressData ProgressData::FromJson(const nlohmann::ordered_json& j, const std::string& where,
                                    std::vector<std::string>& mismatches) {
    // Starts from a new record, so a field missing from `j` keeps its default; a missing restore
    // moment is therefore the time of loading.
    ProgressData p;
    JsonFieldReader r(j, where, mismatches);
    Fields(p, [&r](const char* key, auto& field) { r.Read(key, field); });
    return p;
}
