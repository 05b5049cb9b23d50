#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// One car of the saved record. Its place in GameData::carDataList is its
// car index everywhere in the game. The members are in file order; a new
// CarData is all zero and false on purpose, since real cars come from the
// initial record, the save file or the cloud.
struct CarData {
    int itemsCollected = 0;
    // 0: collect itemsToUnlock items; 1: watch itemsToUnlock rewarded
    // videos; 2: pay itemsToUnlock coins. Other values never get ready.
    int unlockItemType = 0;
    int itemsToUnlock = 0;
    int hcToUnlock = 0;  // 0: not offered for hard currency
    bool isReadyToUnlock = false;
    bool isUnlocked = false;
    int initEngineUpgrades = 0;
    int currentEngineUpgrades = 0;
    int maxEngineUpgrades = 0;
    int initNitroUpgrades = 0;
    int currentNitroUpgrades = 0;
    int maxNitroUpgrades = 0;
    bool isBodyPaintAvailable = false;
    bool iswheelChangeAvailabe = false;
    bool isWheelPaintAvailable = false;
    int wheelSelected = 0;
    std::vector<eng::Color> wheelColor;
    eng::Color BodyColor;
    float metallicSlider = 0.0f;
    eng::Vector2 menuShadowSizeOffset;
    float MenuShadowYoffset = 0.0f;

    bool operator==(const CarData&) const = default;

    nlohmann::ordered_json ToJson() const;
    // Fills a fresh car from `json`, keeping the defaults of what is missing
    // or of the wrong kind; the places of the latter go to `mismatches`
    // (`where` names the car, e.g. "carDataList[2]").
    static CarData FromJson(const nlohmann::ordered_json& json, const std::string& where,
                            std::vector<std::string>& mismatches);
};
