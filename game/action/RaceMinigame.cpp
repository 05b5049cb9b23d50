/*
 * Starts a race on the ring course picked by the number of times completed, and plays a sound as
 * rings are placed.
 */
#include "game/action/RaceMinigame.h"

#include "game/audio/AudioManager.h"

std::vector<eng::Vector3>& RaceMinigame::CourseOfLayout(int layout) {
    std::vector<eng::Vector3>* courses[kLayouts] = {
        &checkpointPositionsL0, &checkpointPositionsL1, &checkpointPositionsL2, &checkpointPositionsL3,
        &checkpointPositionsL4, &checkpointPositionsL5, &checkpointPositionsL6};
    return *courses[LayoutOf(layout)];
}

void RaceMinigame::StartMinigame() {
    collectablesPositionsCurrent = CourseOfLayout(timesCompleted);
    currentCollectablesCollected = 0;
    collectableTotals = static_cast<int>(collectablesPositionsCurrent.size());
    Minigame::StartMinigame();
    SpawnCollectable(collectablesPositionsCurrent, 0, false);
    // Raised last, so that a listener finds the course, the ring total and the zeroed count
    // already set.
    started.Invoke();
}

void RaceMinigame::OnRingsPlaced(bool finished) {
    if (AudioManager* audio = audioManager.get()) audio->Play(finished ? "ScFarmingAd" : "ScFarmingInit");
}
