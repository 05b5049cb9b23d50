#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/action/RingCourseMinigame.h"

// The minigame of a course of rings among obstacles that rise out of the
// ground and sink again, first in, first out: each platform element is
// bound to a number of rings passed, rises when that many have been passed
// and sinks two rings later. One ring stands at a time; passing the last
// completes the minigame. This minigame plays no sounds of its own.
//
// Every ring passed starts an element run, and runs may overlap. A run
// acts for the count it was started at and belongs to its play: one that
// wakes in a later play, or after the end, stops there, so a quick restart
// raises each element once. Elements are kept by their index, so an
// overlapping run cannot shift which element a sink reaches, nor raise one
// twice.
class ObstaclesFifoMinigame : public RingCourseMinigame {
public:
    // The four element tables of one layout.
    struct ElementTables {
        std::vector<eng::Vector3>& positions;
        std::vector<eng::Vector3>& rotations;  // Euler angles in degrees
        std::vector<int>& types;
        std::vector<int>& numbers;  // rings passed when the element rises, in ascending order
    };

    std::vector<eng::Vector3> collectablePositionsL0, collectablePositionsL1, collectablePositionsL2,
        collectablePositionsL3, collectablePositionsL4, collectablePositionsL5, collectablePositionsL6;
    std::vector<eng::Prefab> platformElementTypePrefabs;  // by type index
    std::vector<eng::Vector3> platformElementPosotionsL0, platformElementPosotionsL1, platformElementPosotionsL2,
        platformElementPosotionsL3, platformElementPosotionsL4, platformElementPosotionsL5, platformElementPosotionsL6;
    std::vector<eng::Vector3> platformElementRotationL0, platformElementRotationL1, platformElementRotationL2,
        platformElementRotationL3, platformElementRotationL4, platformElementRotationL5, platformElementRotationL6;
    std::vector<int> platformElementTypeL0, platformElementTypeL1, platformElementTypeL2, platformElementTypeL3,
        platformElementTypeL4, platformElementTypeL5, platformElementTypeL6;
    std::vector<int> platformElementsToSpanwOrDestroyByCollectableNumberL0,
        platformElementsToSpanwOrDestroyByCollectableNumberL1, platformElementsToSpanwOrDestroyByCollectableNumberL2,
        platformElementsToSpanwOrDestroyByCollectableNumberL3, platformElementsToSpanwOrDestroyByCollectableNumberL4,
        platformElementsToSpanwOrDestroyByCollectableNumberL5, platformElementsToSpanwOrDestroyByCollectableNumberL6;
    std::vector<eng::Vector3> platformElementPosotionsCurrent;
    std::vector<eng::Vector3> platformElementRotationCurrent;
    std::vector<int> platformElementTypeCurrent;
    std::vector<int> platformElementsToSpanwOrDestroyByCollectableNumberCurrent;
    // Entry i is element i while it stands (rising or risen), else none.
    std::vector<eng::Handle<eng::Transform>> currentPlatformElements;
    int initSapwnAltura = 0;          // where elements appear and sink to
    float spawnTransitonTime = 0.0f;  // seconds of a rise or a sink
    float timeBtwSpawns = 0.0f;       // pause after each rise or sink

    void StartMinigame() override;
    // One run: raises the elements of `count` and sinks those of two rings
    // before, in index order.
    eng::Routine SpawnOrDestroyPlatformElements(int run, int count);

    std::vector<eng::Vector3>& CourseOfLayout(int layout);
    ElementTables ElementsOfLayout(int layout);

protected:
    void OnRingPassed(int passed) override;

private:
    int NumberOf(std::size_t i) const;
};
