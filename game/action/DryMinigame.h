#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/action/Minigame.h"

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
// after a timeout raises each element once. Elements are kept by their
// index, so a late rise cannot shift which element a sink reaches.
class DryMinigame : public Minigame {
public:
    // The three element tables of one layout.
    struct ElementTables {
        std::vector<eng::Vector3>& positions;
        std::vector<int>& types;
        std::vector<int>& numbers;  // collectables taken when the element sinks
    };

    eng::Prefab collectablePrefab, collectableFinalPrefab;  // each carries a MinigameCollectable trigger
    eng::Handle<eng::GameObject> collectablePrefabInst;
    std::vector<eng::Vector3> collectablePositionsL0, collectablePositionsL1, collectablePositionsL2,
        collectablePositionsL3, collectablePositionsL4, collectablePositionsL5, collectablePositionsL6;
    std::vector<eng::Prefab> platformElementTypePrefabs;  // by type index
    std::vector<eng::Vector3> platformElementPosotionsL0, platformElementPosotionsL1, platformElementPosotionsL2,
        platformElementPosotionsL3, platformElementPosotionsL4, platformElementPosotionsL5, platformElementPosotionsL6;
    std::vector<int> platformElementTypeL0, platformElementTypeL1, platformElementTypeL2, platformElementTypeL3,
        platformElementTypeL4, platformElementTypeL5, platformElementTypeL6;
    std::vector<int> platformElementsToSpanwOrDestroyByCollectableNumberL0,
        platformElementsToSpanwOrDestroyByCollectableNumberL1, platformElementsToSpanwOrDestroyByCollectableNumberL2,
        platformElementsToSpanwOrDestroyByCollectableNumberL3, platformElementsToSpanwOrDestroyByCollectableNumberL4,
        platformElementsToSpanwOrDestroyByCollectableNumberL5, platformElementsToSpanwOrDestroyByCollectableNumberL6;
    std::vector<eng::Vector3> platformElementPosotionsCurrent;
    std::vector<int> platformElementTypeCurrent;
    std::vector<int> platformElementsToSpanwOrDestroyByCollectableNumberCurrent;
    // Entry i is element i while it stands (rising or risen), else none.
    std::vector<eng::Handle<eng::Transform>> currentPlatformElements;
    int initSapwnAltura = 0;          // where elements appear and sink to
    float spawnTransitonTime = 0.0f;  // seconds of a rise or a sink
    float timeBtwSpawns = 0.0f;       // pause after each rise or sink

    void StartMinigame() override;
    void MiniGameCollectableCollected(const std::string& collectableTag, eng::Transform& collectableTr, bool isFliping,
                                      bool isSmashing, eng::GameObject& car) override;
    void CheckMinigameCompletion() override {}

    void Spawncollectable(const std::vector<eng::Vector3>& collectablesPositions, int index,
                          bool isFinalcollectable);
    void DestroyCollectable();
    // One run: at count 0 it raises every element, otherwise it sinks the
    // elements of `count`.
    eng::Routine SpawnOrDestroyPlatformElements(int run, int count);

    std::vector<eng::Vector3>& CollectablesOfLayout(int layout);
    ElementTables ElementsOfLayout(int layout);

private:
    void OnCollectableReached();
    void RiseElement(std::size_t i);
    void SinkElement(std::size_t i);
    int NumberOf(std::size_t i) const;
};
