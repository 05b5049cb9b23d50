/*
 * Plays a course of single collectables. A start copies the level's positions, spawns entry 0 and
 * raises the elements; each collectable taken then sinks the elements of its number and brings the
 * next entry, or has the manager end the run after the last. The count taken ties these together,
 * being the index of the next collectable as well as the number of the elements to sink. Rising
 * and sinking are coroutines that overlap with play, so each carries the number of the run it was
 * started in.
 */
#include "game/action/DryMinigame.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/action/MinigameManager.h"

std::vector<eng::Vector3>& DryMinigame::CollectablesOfLayout(int layout) {
    std::vector<eng::Vector3>* tables[kLayouts] = {
        &collectablePositionsL0, &collectablePositionsL1, &collectablePositionsL2, &collectablePositionsL3,
        &collectablePositionsL4, &collectablePositionsL5, &collectablePositionsL6};
    return *tables[LayoutOf(layout)];
}

void DryMinigame::StartMinigame() {
    collectablesPositionsCurrent = CollectablesOfLayout(timesCompleted);
    elements.ChooseLayout(timesCompleted);
    currentCollectablesCollected = 0;
    collectableTotals = static_cast<int>(collectablesPositionsCurrent.size());
    // Raises the run number, so it comes before run() is read below; a routine given the old
    // number would stop at its first check.
    Minigame::StartMinigame();
    Spawncollectable(collectablesPositionsCurrent, 0, false);
    StartCoroutine(SpawnOrDestroyPlatformElements(run(), 0));
}

void DryMinigame::MiniGameCollectableCollected(ContactTag, eng::Transform&, bool, bool, eng::GameObject&) {
    OnCollectableReached();
}

void DryMinigame::OnCollectableReached() {
    const int n = ++currentCollectablesCollected;
    eng::Log::Info("Collectable taken: " + std::to_string(n) + " of " + std::to_string(collectableTotals));
    DestroyCollectable();
    StartCoroutine(SpawnOrDestroyPlatformElements(run(), n));
    if (n >= collectableTotals) {
        MinigameManager* manager = MinigameManager::instance.get();
        if (BF_ASSERT(manager, "DryMinigame: no MinigameManager to end the run")) manager->EndMinigame(true);
        return;
    }
    // Of 5 collectables, taking the fourth makes n 4: entry 4 is next and, being the last, uses
    // the final prefab.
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
    for (std::size_t i = 0; i < elements.currentPlatformElements.size(); ++i) {
        // Checked at every element, since the wait below gives the play time to end or restart.
        if (!IsRunning(run)) co_return;
        if (count == 0) {
            // A collectable taken while the elements were still rising has
            // had its sink already: its elements stay down.
            const int number = elements.NumberOf(i);
            if (number >= 1 && number <= currentCollectablesCollected) continue;
            elements.Rise(i, world(), collectablesContainer.get(), {});
        } else if (elements.NumberOf(i) == count && elements.currentPlatformElements[i]) {
            // A sunk element lingers a second under the floor before it goes.
            elements.Sink(i, elements.spawnTransitonTime + 1.0f);
        } else {
            continue;
        }
        // Only an element that moved costs a wait; the skipped ones pass without one.
        co_await eng::WaitForFixedSeconds{elements.timeBtwSpawns};
    }
}
