#include "game/state/InitialRecord.h"

namespace {

struct CarLook {
    eng::Color body;
    float metallic;
    eng::Color rim;
    eng::Color tyre;
    eng::Vector2 shadowSize;
    float shadowY;
};

CarData MakeCar(int unlockType, int itemsToUnlock, int hcToUnlock, int slots, const CarLook& look) {
    CarData car;
    car.unlockItemType = unlockType;
    car.itemsToUnlock = itemsToUnlock;
    car.hcToUnlock = hcToUnlock;
    car.maxEngineUpgrades = slots;
    car.maxNitroUpgrades = slots;
    car.isBodyPaintAvailable = true;
    car.iswheelChangeAvailabe = true;
    car.isWheelPaintAvailable = true;
    car.wheelColor = {look.rim, look.tyre};
    car.BodyColor = look.body;
    car.metallicSlider = look.metallic;
    car.menuShadowSizeOffset = look.shadowSize;
    car.MenuShadowYoffset = look.shadowY;
    return car;
}

}  // namespace

GameData InitialRecord::NewPlayer() {
    const eng::Color tyre{0.08f, 0.08f, 0.09f, 1.0f};
    GameData g;
    // The starter is owned from the first launch; the others show every
    // way of unlocking: coins (2), rewarded videos (1), collected items (0),
    // most of them also for hard currency.
    CarData starter =
        MakeCar(2, 0, 0, 3, {{0.93f, 0.36f, 0.12f, 1}, 0.3f, {0.85f, 0.85f, 0.88f, 1}, tyre, {2.3f, 4.3f}, 0});
    starter.isReadyToUnlock = true;
    starter.isUnlocked = true;
    g.carDataList.push_back(starter);
    g.carDataList.push_back(
        MakeCar(2, 8000, 15, 4, {{0.12f, 0.45f, 0.92f, 1}, 0.6f, {0.2f, 0.2f, 0.22f, 1}, tyre, {2.5f, 5.0f}, -0.05f}));
    g.carDataList.push_back(
        MakeCar(1, 3, 0, 4, {{0.98f, 0.82f, 0.1f, 1}, 0.2f, {0.1f, 0.1f, 0.1f, 1}, tyre, {2.5f, 4.0f}, 0}));
    // The body is not repainted on this one: its livery is its look.
    CarData striped =
        MakeCar(0, 10, 30, 5, {{0.2f, 0.75f, 0.35f, 1}, 0.4f, {0.95f, 0.95f, 0.95f, 1}, tyre, {2.4f, 5.3f}, 0});
    striped.isBodyPaintAvailable = false;
    g.carDataList.push_back(striped);
    CarData heavy =
        MakeCar(2, 25000, 60, 6, {{0.55f, 0.12f, 0.7f, 1}, 0.9f, {0.75f, 0.6f, 0.2f, 1}, tyre, {2.7f, 5.5f}, -0.05f});
    // Its wheels are part of the body kit.
    heavy.iswheelChangeAvailabe = false;
    g.carDataList.push_back(heavy);
    g.progressData.minigameLevelsCompleted.assign(kMinigameCount, 0);
    return g;
}

std::vector<int> InitialRecord::WheelCost() { return {0, 1500, 3000, 6000}; }
