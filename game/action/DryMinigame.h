#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/action/Minigame.h"
#include "game/action/PlatformElements.h"

// The minigame in which every platform element of the level rises out of
// the ground at the start, and the player then takes a sequence of
// collectables, one at a time, while the elements sink away group after
// group: each sinks as soon as its number of collectables has been taken.
// Taking the last collectable completes the minigame. An element whose
// number is 0, or larger than the number of collectables, never sinks and
// goes with the end.
//
// Element runs belong to the play they were started in: one that wakes in
// a later play, or after the end, stops there, so that a restart right
// after a timeout raises each element once.
class DryMinigame : public Minigame {
public:
    eng::Prefab collectablePrefab, collectableFinalPrefab;  // each carries a MinigameCollectable trigger
    eng::Handle<eng::GameObject> collectablePrefabInst;
    std::vector<eng::Vector3> collectablePositionsL0, collectablePositionsL1, collectablePositionsL2,
        collectablePositionsL3, collectablePositionsL4, collectablePositionsL5, collectablePositionsL6;
    // The elements: their tables by level (numbers: collectables taken
    // when each sinks), the level's and those standing.
    PlatformElements elements;

    void StartMinigame() override;
    void MiniGameCollectableCollected(ContactTag collectableTag, eng::Transform& collectableTr, bool isFliping,
                                      bool isSmashing, eng::GameObject& car) override;
    void CheckMinigameCompletion() override {}

    void Spawncollectable(const std::vector<eng::Vector3>& collectablesPositions, int index, bool isFinalcollectable);
    void DestroyCollectable();
    // One run: at count 0 it raises every element, otherwise it sinks the
    // elements of `count`.
    eng::Routine SpawnOrDestroyPlatformElements(int run, int count);

    std::vector<eng::Vector3>& CollectablesOfLayout(int layout);

private:
    void OnCollectableReached();
};
