#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The player-wide part of the saved record, members in file order. A new
// ProgressData stamps both restore moments with the local time of its
// construction, so a new player's timers are due at once.
struct ProgressData {
    int carSelected = 0;
    float kilometersTraveled = 0.0f;
    int powerUpsAvailable = 0;
    int powerUpsAccumulated = 0;
    int adsViewed = 0;
    int softCurrencyAvailable = 0;
    int softCurrencyAccumulated = 0;  // gains only; first tie-break of the cloud merge
    int hardCurrencyAvailable = 0;
    int hardCurrencyAccumulated = 0;  // gains only; main key of the cloud merge
    int hardCurrencyCollectedActionPhaseCurrent = 0;
    int hardCurrencyInActionPhaseMax = 5;
    std::string actionPhaseHardCurrencyTimeRestore;
    int softCurrencyFarmingBonus = 1;
    std::string rewardedVideoHardCurrencyTimeRestore;
    int rewardedVideoHardCurrencyValue = 1;
    bool isRewardedVideoHardCurrencyAvailable = false;
    std::vector<int> minigameLevelsCompleted;  // by minigame id

    ProgressData();
    bool operator==(const ProgressData&) const = default;

    nlohmann::ordered_json ToJson() const;
    // As CarData::FromJson.
    static ProgressData FromJson(const nlohmann::ordered_json& json, const std::string& where,
                                 std::vector<std::string>& mismatches);
};
