#include "game/state/CarData.h"

#include "game/state/JsonFields.h"

nlohmann::ordered_json CarData::ToJson() const {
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

CarData CarData::FromJson(const nlohmann::ordered_json& j) {
    CarData c;
    JsonFields::Read(j, "itemsCollected", c.itemsCollected);
    JsonFields::Read(j, "unlockItemType", c.unlockItemType);
    JsonFields::Read(j, "itemsToUnlock", c.itemsToUnlock);
    JsonFields::Read(j, "hcToUnlock", c.hcToUnlock);
    JsonFields::Read(j, "isReadyToUnlock", c.isReadyToUnlock);
    JsonFields::Read(j, "isUnlocked", c.isUnlocked);
    JsonFields::Read(j, "initEngineUpgrades", c.initEngineUpgrades);
    JsonFields::Read(j, "currentEngineUpgrades", c.currentEngineUpgrades);
    JsonFields::Read(j, "maxEngineUpgrades", c.maxEngineUpgrades);
    JsonFields::Read(j, "initNitroUpgrades", c.initNitroUpgrades);
    JsonFields::Read(j, "currentNitroUpgrades", c.currentNitroUpgrades);
    JsonFields::Read(j, "maxNitroUpgrades", c.maxNitroUpgrades);
    JsonFields::Read(j, "isBodyPaintAvailable", c.isBodyPaintAvailable);
    JsonFields::Read(j, "iswheelChangeAvailabe", c.iswheelChangeAvailabe);
    JsonFields::Read(j, "isWheelPaintAvailable", c.isWheelPaintAvailable);
    JsonFields::Read(j, "wheelSelected", c.wheelSelected);
    JsonFields::Read(j, "wheelColor", c.wheelColor);
    JsonFields::Read(j, "BodyColor", c.BodyColor);
    JsonFields::Read(j, "metallicSlider", c.metallicSlider);
    JsonFields::Read(j, "menuShadowSizeOffset", c.menuShadowSizeOffset);
    JsonFields::Read(j, "MenuShadowYoffset", c.MenuShadowYoffset);
    return c;
}
