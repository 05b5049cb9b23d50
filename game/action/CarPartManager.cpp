/*
 * Works out from the saved car data which car needs parts, places one pickup for it and shows its
 * count. Taking a pickup runs in a fixed order: the part is counted in the data controller, then
 * the next one is placed, then the count is redrawn and blinks. The order matters because placing
 * and drawing both read the new count.
 */
#include "game/action/CarPartManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/state/DataController.h"

void CarPartManager::Start() {
    dataController = DataController::instance;
    if (!BF_ASSERT(dataController, "CarPartManager: no data controller; no car parts placed")) return;
    SpawnPart();
    const int car = CarNeedingParts();
    // The panel is hidden through its alpha when no car needs parts, and ShowCount then leaves the
    // text as it was.
    if (eng::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(car < 0 ? 0.0f : 1.0f);
    ShowCount(car);
}

int CarPartManager::CarNeedingParts() const {
    const DataController* controller = dataController.get();
    if (!controller) return -1;
    const auto& cars = controller->gameData.carDataList;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const CarData& car = cars[i];
        // All four conditions must hold, and the lowest index wins. A car with 5 of 5 items is
        // passed over even before its ready flag is set.
        if (car.unlockItemType == 0 && !car.isUnlocked && !car.isReadyToUnlock &&
            car.itemsCollected < car.itemsToUnlock)
            return static_cast<int>(i);
    }
    return -1;
}

void CarPartManager::CarPartCollected(eng::GameObject& pickup) {
    if (!pickup.activeInHierarchy()) return;
    pickup.SetActive(false);
    world().Destroy(pickup);
    // Chosen before the part is counted, because the last part makes this car drop out of
    // CarNeedingParts while its full count must still be shown.
    const int car = CarNeedingParts();
    DataController* controller = dataController.get();
    if (!controller || car < 0) return;
    AudioManager::Play(audioManager, "Car Part Collected");
    if (psPartCollectedPrefab) {
        eng::GameObject& effect = world().Instantiate(psPartCollectedPrefab, partContainer.get());
        effect.transform().SetPositionAndRotation(pickup.transform().position(), eng::Quaternion::identity());
        world().Destroy(effect, 5.0f);
    }
    controller->CollectItemForCar(car);
    eng::Log::Info("Car part " + std::to_string(controller->gameData.carDataList[car].itemsCollected) + "/" +
                   std::to_string(controller->gameData.carDataList[car].itemsToUnlock) + " for car " +
                   std::to_string(car));
    SpawnPart();
    ShowCount(car);
    BlinkCount();
}

// The count blinks with each part; after the last one it stays a moment
// on the full count and goes.
void CarPartManager::BlinkCount() {
    eng::CanvasGroup* group = canvasGroup.get();
    if (!BF_ASSERT(group, "CarPartManager: no count panel to blink")) return;
    // A part taken during the last one's blink starts it again.
    eng::Tweens::Kill(*group);
    group->SetAlpha(1.0f);
    eng::Sequence& blink = eng::Tweens::NewSequence();
    // Four yoyo legs of 0.12 s run 1, 0.3, 1, 0.3, 1, so the blink ends at full alpha. An odd
    // number would leave the panel dim.
    blink.Append(eng::Tweens::Fade(*group, 0.3f, 0.12f).SetLoops(4, eng::LoopType::Yoyo));
    if (CarNeedingParts() >= 0) return;
    blink.AppendInterval(2.0f);
    blink.Append(eng::Tweens::Fade(*group, 0.0f, 0.3f));
}

// The parts taken so far say where the next one lies, so it never waits
// where the last one was and a visit goes on where the last one ended.
void CarPartManager::SpawnPart() {
    const int car = CarNeedingParts();
    // Without a data controller CarNeedingParts gives -1, so past this test the controller can be
    // read directly. The empty list must stop here too, as its size is the divisor below.
    if (car < 0 || spawnPositions.empty()) {
        spawnIndex_ = -1;
        return;
    }
    if (!BF_ASSERT(carPartPrefab, "CarPartManager: no car part template; no car parts placed")) return;
    // A negative saved count would give a negative remainder and so a bad index. With 5 taken and
    // 3 positions, the next part lies at index 2.
    const int taken = std::max(0, dataController->gameData.carDataList[static_cast<std::size_t>(car)].itemsCollected);
    const int next = taken % static_cast<int>(spawnPositions.size());
    spawnIndex_ = next;
    eng::GameObject& part = world().Instantiate(carPartPrefab, partContainer.get());
    part.transform().SetPositionAndRotation(spawnPositions[static_cast<std::size_t>(next)],
                                            eng::Quaternion::identity());
}

void CarPartManager::ShowCount(int car) {
    const DataController* controller = dataController.get();
    if (car < 0 || !controller) return;
    const CarData& data = controller->gameData.carDataList[static_cast<std::size_t>(car)];
    if (eng::Text* text = partsText.get())
        text->SetText(std::to_string(data.itemsCollected) + "/" + std::to_string(data.itemsToUnlock));
}
