/*
 * Converts a car to and from JSON through one field visitor, so both directions use the same keys.
 * Writing visits a const car; reading visits a fresh default one.
 */
#include "game/state/CarData.h"

#include "game/state/JsonFieldReader.h"
#include "game/state/JsonFields.h"

namespace {

// The saved fields in file order: the one list that writing and reading
// share.
template <class Record, class Visit>
void Fields(Record& c, Visit&& visit) {
    // A member without a line here is neither written nor read, yet the defaulted operator== still
    // compares it, so a saved and reloaded car could differ.
    visit("itemsCollected", c.itemsCollected);
    visit("unlockItemType", c.unlockItemType);
    visit("itemsToUnlock", c.itemsToUnlock);
    visit("hcToUnlock", c.hcToUnlock);
    visit("isReadyToUnlock", c.isReadyToUnlock);
    visit("isUnlocked", c.isUnlocked);
    visit("initEngineUpgrades", c.initEngineUpgrades);
    visit("currentEngineUpgrades", c.currentEngineUpgrades);
    visit("maxEngineUpgrades", c.maxEngineUpgrades);
    visit("initNitroUpgrades", c.initNitroUpgrades);
    visit("currentNitroUpgrades", c.currentNitroUpgrades);
    visit("maxNitroUpgrades", c.maxNitroUpgrades);
    visit("isBodyPaintAvailable", c.isBodyPaintAvailable);
    // The spelling is part of the saved format: with another key, existing saves would leave this
    // flag false.
    visit("iswheelChangeAvailabe", c.iswheelChangeAvailabe);
    visit("isWheelPaintAvailable", c.isWheelPaintAvailable);
    visit("wheelSelected", c.wheelSelected);
    visit("wheelColor", c.wheelColor);
    visit("BodyColor", c.BodyColor);
    visit("metallicSlider", c.metallicSlider);
    visit("menuShadowSizeOffset", c.menuShadowSizeOffset);
    visit("MenuShadowYoffset", c.MenuShadowYoffset);
}

}  // namespace

nlohmann::ordered_json CarData::ToJson() const {
    return JsonFields::Write([this](auto visit) { Fields(*this, visit); });
}

CarData CarData::FromJson(const nlohmann::ordered_json& j, const std::string& where,
                          std::vector<std::string>& mismatches) {
    CarData c;
    JsonFieldReader r(j, where, mismatches);
    // The field is taken by reference so that Read fills the member of c itself.
    Fields(c, [&r](const char* key, auto& field) { r.Read(key, field); });
    return c;
}
