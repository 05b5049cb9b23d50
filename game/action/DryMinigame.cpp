#include "game/action/DryMinigame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/action/MinigameManager.h"
#include "game/action/PlatformElementMotion.h"

std::vector<eng::Vector3>& DryMinigame::CollectablesOfLayout(int layout) {
    std::vector<eng::Vector3>* tables[kLayouts] = {&collectablePositionsL0, &collectablePositionsL1,
                                                   &collectablePositionsL2, &collectablePositionsL3,
                                                   &collectablePositionsL4, &collectablePositionsL5,
                                                   &collectablePositionsL6};
    return *tables[LayoutOf(layout)];
}

DryMinigame::ElementTables DryMinigame::ElementsOfLayout(int layout) {
    switch (LayoutOf(layout)) {
        case 1: return {platformElementPosotionsL1, platformElementTypeL1, platformElementsToSpanwOrDestroyByCollectableNumberL1};
        case 2: return {platformElementPosotionsL2, platformElementTypeL2, platformElementsToSpanwOrDestroyByCollectableNumberL2};
        case 3: return {platformElementPosotionsL3, platformElementTypeL3, platformElementsToSpanwOrDestroyByCollectableNumberL3};
        case 4: return {platformElementPosotionsL4, platformElementTypeL4, platformElementsToSpanwOrDestroyByCollectableNumberL4};
        case 5: return {platformElementPosotionsL5, platformElementTypeL5, platformElementsToSpanwOrDestroyByCollectableNumberL5};
        case 6: return {platformElementPosotionsL6, platformElementTypeL6, platformElementsToSpanwOrDestroyByCollectableNumberL6};
        default: return {platformElementPosotionsL0, platformElementTypeL0, platformElementsToSpanwOrDestroyByCollectableNumberL0};
    }
}

void DryMinigame::StartMinigame() {
    collectablesPositionsCurrent = CollectablesOfLayout(timesCompleted);
    const ElementTables level = ElementsOfLayout(timesCompleted);
    platformElementPosotionsCurrent = level.positions;
    platformElementTypeCurrent = level.types;
    platformElementsToSpanwOrDestroyByCollectableNumberCurrent = level.numbers;
    currentPlatformElements.assign(platformElementPosotionsCurrent.size(), {});
    currentCollectablesCollected = 0;
    collectableTotals = static_cast<int>(collectablesPositionsCurrent.size());
    Minigame::StartMinigame();
    Spawncollectable(collectablesPositionsCurrent, 0, false);
    StartCoroutine(SpawnOrDestroyPlatformElements(run(), 0));
}

void DryMinigame::MiniGameCollectableCollected(const std::string&, eng::Transform&, bool, bool, eng::GameObject&) {
    OnCollectableReached();
}

void DryMinigame::OnCollectableReached() {
    const int n = ++currentCollectablesCollected;
    eng::Log::Info("Collectable taken: " + std::to_string(n) + " of " + std::to_string(collectableTotals));
    DestroyCollectable();
    StartCoroutine(SpawnOrDestroyPlatformElements(run(), n));
    if (n >= collectableTotals) {
        if (MinigameManager* manager = MinigameManager::instance.get()) manager->EndMinigame(true);
        return;
    }
    Spawncollectable(collectablesPositionsCurrent, n, n == collectableTotals - 1);
}

void DryMinigame::Spawncollectable(const std::vector<eng::Vector3>& collectablesPositions, int index,
                                   bool isFinalcollectable) {
    if (index < 0 || static_cast<std::size_t>(index) >= collectablesPositions.size()) return;
    collectablePrefabInst = SpawnInContainer(isFinalcollectable ? collectableFinalPrefab : collectablePrefab,
                                             collectablesPositions[static_cast<std::size_t>(index)]);
}

void DryMinigame::DestroyCollectable() {
    if (eng::GameObject* collectable = collectablePrefabInst.get()) world().Destroy(*collectable);
    collectablePrefabInst.reset();
}

eng::Routine DryMinigame::SpawnOrDestroyPlatformElements(int run, int count) {
    for (std::size_t i = 0; i < currentPlatformElements.size(); ++i) {
        if (!IsRunning(run)) co_return;
        if (count == 0) {
            // A collectable taken while the elements were still rising has
            // had its sink already: its elements stay down.
            const int number = NumberOf(i);
            if (number >= 1 && number <= currentCollectablesCollected) continue;
            RiseElement(i);
        } else if (NumberOf(i) == count && currentPlatformElements[i]) {
            SinkElement(i);
        } else {
            continue;
        }
        co_await eng::WaitForSeconds{timeBtwSpawns};
    }
}

void DryMinigame::RiseElement(std::size_t i) {
    const int type = i < platformElementTypeCurrent.size() ? platformElementTypeCurrent[i] : -1;
    currentPlatformElements[i] = PlatformElementMotion::Rise(
        world(), platformElementTypePrefabs, type, platformElementPosotionsCurrent[i], {}, collectablesContainer.get(),
        static_cast<float>(initSapwnAltura), spawnTransitonTime);
}

void DryMinigame::SinkElement(std::size_t i) {
    // A sunk element lingers a second under the floor before it goes.
    PlatformElementMotion::Sink(*currentPlatformElements[i], static_cast<float>(initSapwnAltura), spawnTransitonTime,
                                spawnTransitonTime + 1.0f);
    currentPlatformElements[i].reset();
}

int DryMinigame::NumberOf(std::size_t i) const {
    const auto& numbers = platformElementsToSpanwOrDestroyByCollectableNumberCurrent;
    return i < numbers.size() ? numbers[i] : -1;
}
