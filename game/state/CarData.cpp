/*
 * Converts one car to and from JSON under fixed member names. ToJson writes them into an ordered
 * object, and FromJson reads the same names through one JsonFieldReader into a fresh CarData. The
 * two lists of names must stay in step: a name changed on one side only makes that member come
 * back as its default.
 */
#include "game/state/CarData.h"

#include "game/state/JsonFieldReader.h"
#include "game/state/JsonFields.h"

nlohmann::ordered_json CarData::ToJson() const {
    // An ordered_json object keeps insertion order, so the order of these assignments is the order
    // of the members in the text.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["itemsCollected"] = itemsCollected;
    j["unlockItemType"] = unlockItemType;
    j["itemsToUnlock"] = itemsToUnlock;
    j["hcToUnlock"] = hcToUnlock;
    j["isReadyToUnlock"] = isReadyToUnlock;
    j["isUnlocked"] = isUnlocked;
    j["initEngineUpgrades"] = initEngineUpgrades;
    j["currentEngineUpgrades"] = currentEngineUpgrades;
    j["maxEngineUpgrades"] = maxEngineUpgrades;
    j["initNitroUpgrades"] = initNitroUpgrades;
    j["currentNitroUpgrades"] = currentNitroUpgrades;
    j["maxNitroUpgrades"] = maxNitroUpgrades;
    j["isBodyPaintAvailable"] = isBodyPaintAvailable;
    // The spelling of a key is part of the save format: with another spelling here and in
    // FromJson, existing files would read as false.
    j["iswheelChangeAvailabe"] = iswheelChangeAvailabe;
    j["isWheelPaintAvailable"] = isWheelPaintAvailable;
    j["wheelSelected"] = wheelSelected;
    j["wheelColor"] = JsonFields::FromColors(wheelColor);
    j["BodyColor"] = JsonFields::FromColor(BodyColor);
    j["metallicSlider"] = JsonFields::Float(metallicSlider);
    j["menuShadowSizeOffset"] = JsonFields::FromVector2(menuShadowSizeOffset);
    j["MenuShadowYoffset"] = JsonFields::Float(MenuShadowYoffset);
    return j;
}

CarData CarData::FromJson(const nlohmann::ordered_json& j, const std::string& where,
                          std::vector<std::string>& mismatches) {
    // Starts from the member defaults, so a text without hcToUnlock gives 0, which means no
    // hard-currency offer.
    CarData c;
    JsonFieldReader r(j, where, mismatches);
    r.Read("itemsCollected", c.itemsCollected);
    r.Read("unlockItemType", c.unlockItemType);
    r.Read("itemsToUnlock", c.itemsToUnlock);
    r.Read("hcToUnlock", c.hcToUnlock);
    r.Read("isReadyToUnlock", c.isReadyToUnlock);
    r.Read("isUnlocked", c.isUnlocked);
    r.Read("initEngineUpgrades", c.initEngineUpgrades);
    r.Read("currentEngineUpgrades", c.currentEngineUpgrades);
    r.Read("maxEngineUpgrades", c.maxEngineUpgrades);
    r.Read("initNitroUpgrades", c.initNitroUpgrades);
    r.Read("currentNitroUpgrades", c.currentNitroUpgrades);
    r.Read("maxNitroUpgrades", c.maxNitroUpgrades);
    r.Read("isBodyPaintAvailable", c.isBodyPaintAvailable);
    r.Read("iswheelChangeAvailabe", c.iswheelChangeAvailabe);
    r.Read("isWheelPaintAvailable", c.isWheelPaintAvailable);
    r.Read("wheelSelected", c.wheelSelected);
    r.Read("wheelColor", c.wheelColor);
    r.Read("BodyColor", c.BodyColor);
    r.Read("metallicSlider", c.metallicSlider);
    r.Read("menuShadowSizeOffset", c.menuShadowSizeOffset);
    r.Read("MenuShadowYoffset", c.MenuShadowYoffset);
    return c;
}
