/*
 * Starting a play copies the level's course, obstacle tables and rotations into the current ones,
 * then begins the play, places the first ring and starts an element run for count 0. Each ring
 * passed starts a further run, which walks the obstacle table once, raising and sinking what its
 * count calls for.
 */
#include "game/action/ObstaclesFifoMinigame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {
// An element sinks this many rings after it rose.
constexpr int kRingsStanding = 2;
}  // namespace

std::vector<eng::Vector3>& ObstaclesFifoMinigame::CourseOfLayout(int layout) {
    std::vector<eng::Vector3>* courses[kLayouts] = {
        &collectablePositionsL0, &collectablePositionsL1, &collectablePositionsL2, &collectablePositionsL3,
        &collectablePositionsL4, &collectablePositionsL5, &collectablePositionsL6};
    return *courses[LayoutOf(layout)];
}

std::vector<eng::Vector3>& ObstaclesFifoMinigame::RotationsOfLayout(int layout) {
    std::vector<eng::Vector3>* tables[kLayouts] = {
        &platformElementRotationL0, &platformElementRotationL1, &platformElementRotationL2, &platformElementRotationL3,
        &platformElementRotationL4, &platformElementRotationL5, &platformElementRotationL6};
    return *tables[LayoutOf(layout)];
}

void ObstaclesFifoMinigame::StartMinigame() {
    // All three choices use the same completion count, so positions, numbers and rotations stay
    // matched by index.
    collectablesPositionsCurrent = CourseOfLayout(timesCompleted);
    elements.ChooseLayout(timesCompleted);
    platformElementRotationCurrent = RotationsOfLayout(timesCompleted);
    currentCollectablesCollected = 0;
    collectableTotals = static_cast<int>(collectablesPositionsCurrent.size());
    Minigame::StartMinigame();
    SpawnCollectable(collectablesPositionsCurrent, 0, false);
    // The id is read after the base class has started the play, and the run compares against it.
    StartCoroutine(SpawnOrDestroyPlatformElements(run(), 0));
}

void ObstaclesFifoMinigame::OnRingPassed(int passed) { StartCoroutine(SpawnOrDestroyPlatformElements(run(), passed)); }

eng::Routine ObstaclesFifoMinigame::SpawnOrDestroyPlatformElements(int run, int count) {
    for (std::size_t i = 0; i < elements.currentPlatformElements.size(); ++i) {
        // Tested on every turn, hence also after each wait, before an element is touched.
        if (!IsRunning(run)) co_return;
        // An element numbered 3 rises at count 3 and sinks at count 5; the slot test keeps a
        // standing one from rising twice.
        if (elements.NumberOf(i) == count && !elements.currentPlatformElements[i]) {
            const eng::Vector3 euler =
                i < platformElementRotationCurrent.size() ? platformElementRotationCurrent[i] : eng::Vector3{};
            elements.Rise(i, world(), collectablesContainer.get(), euler);
        } else if (elements.NumberOf(i) + kRingsStanding == count && elements.currentPlatformElements[i]) {
            elements.Sink(i, elements.spawnTransitonTime);
        } else {
            // Skipping the wait here means that only elements acted on take up time.
            continue;
        }
        co_await eng::WaitForFixedSeconds{elements.timeBtwSpawns};
    }
}
