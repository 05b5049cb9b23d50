#include "game/action/ObstaclesFifoMinigame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/action/PlatformElementMotion.h"

namespace {
// An element sinks this many rings after it rose.
constexpr int kRingsStanding = 2;
}  // namespace

std::vector<eng::Vector3>& ObstaclesFifoMinigame::CourseOfLayout(int layout) {
    std::vector<eng::Vector3>* courses[kLayouts] = {&collectablePositionsL0, &collectablePositionsL1,
                                                    &collectablePositionsL2, &collectablePositionsL3,
                                                    &collectablePositionsL4, &collectablePositionsL5,
                                                    &collectablePositionsL6};
    return *courses[LayoutOf(layout)];
}

ObstaclesFifoMinigame::ElementTables ObstaclesFifoMinigame::ElementsOfLayout(int layout) {
    switch (LayoutOf(layout)) {
        case 1: return {platformElementPosotionsL1, platformElementRotationL1, platformElementTypeL1,
                        platformElementsToSpanwOrDestroyByCollectableNumberL1};
        case 2: return {platformElementPosotionsL2, platformElementRotationL2, platformElementTypeL2,
                        platformElementsToSpanwOrDestroyByCollectableNumberL2};
        case 3: return {platformElementPosotionsL3, platformElementRotationL3, platformElementTypeL3,
                        platformElementsToSpanwOrDestroyByCollectableNumberL3};
        case 4: return {platformElementPosotionsL4, platformElementRotationL4, platformElementTypeL4,
                        platformElementsToSpanwOrDestroyByCollectableNumberL4};
        case 5: return {platformElementPosotionsL5, platformElementRotationL5, platformElementTypeL5,
                        platformElementsToSpanwOrDestroyByCollectableNumberL5};
        case 6: return {platformElementPosotionsL6, platformElementRotationL6, platformElementTypeL6,
                        platformElementsToSpanwOrDestroyByCollectableNumberL6};
        default: return {platformElementPosotionsL0, platformElementRotationL0, platformElementTypeL0,
                         platformElementsToSpanwOrDestroyByCollectableNumberL0};
    }
}

void ObstaclesFifoMinigame::StartMinigame() {
    collectablesPositionsCurrent = CourseOfLayout(timesCompleted);
    const ElementTables level = ElementsOfLayout(timesCompleted);
    platformElementPosotionsCurrent = level.positions;
    platformElementRotationCurrent = level.rotations;
    platformElementTypeCurrent = level.types;
    platformElementsToSpanwOrDestroyByCollectableNumberCurrent = level.numbers;
    currentPlatformElements.assign(platformElementPosotionsCurrent.size(), {});
    currentCollectablesCollected = 0;
    collectableTotals = static_cast<int>(collectablesPositionsCurrent.size());
    Minigame::StartMinigame();
    SpawnCollectable(collectablesPositionsCurrent, 0, false);
    StartCoroutine(SpawnOrDestroyPlatformElements(run(), 0));
}

void ObstaclesFifoMinigame::OnRingPassed(int passed) { StartCoroutine(SpawnOrDestroyPlatformElements(run(), passed)); }

eng::Routine ObstaclesFifoMinigame::SpawnOrDestroyPlatformElements(int run, int count) {
    for (std::size_t i = 0; i < currentPlatformElements.size(); ++i) {
        if (!IsRunning(run)) co_return;
        if (NumberOf(i) == count && !currentPlatformElements[i]) {
            const eng::Vector3 euler =
                i < platformElementRotationCurrent.size() ? platformElementRotationCurrent[i] : eng::Vector3{};
            const int type = i < platformElementTypeCurrent.size() ? platformElementTypeCurrent[i] : -1;
            currentPlatformElements[i] = PlatformElementMotion::Rise(
                world(), platformElementTypePrefabs, type, platformElementPosotionsCurrent[i], euler,
                collectablesContainer.get(), static_cast<float>(initSapwnAltura), spawnTransitonTime);
            co_await eng::WaitForSeconds{timeBtwSpawns};
        } else if (NumberOf(i) + kRingsStanding == count && currentPlatformElements[i]) {
            PlatformElementMotion::Sink(*currentPlatformElements[i], static_cast<float>(initSapwnAltura),
                                        spawnTransitonTime, spawnTransitonTime);
            currentPlatformElements[i].reset();
            co_await eng::WaitForSeconds{timeBtwSpawns};
        }
    }
}

int ObstaclesFifoMinigame::NumberOf(std::size_t i) const {
    const auto& numbers = platformElementsToSpanwOrDestroyByCollectableNumberCurrent;
    return i < numbers.size() ? numbers[i] : -1;
}
