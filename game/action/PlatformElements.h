#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

namespace eng {
class Transform;
class World;
}  // namespace eng

// The platform elements of the dry and the obstacles minigames: the
// per-level tables (entry i of each describes element i), the tables of
// the level being played, and the elements standing. Each element rises
// out of the ground to its resting height, overshooting a little before it
// settles, and sinks back with a slight lift before it goes down.
//
// Elements are kept by their index, so that a late rise cannot shift which
// element a sink reaches, nor an element rise twice.
class PlatformElements {
public:
    // The element tables of one layout.
    struct Tables {
        std::vector<eng::Vector3>& positions;
        std::vector<int>& types;
        std::vector<int>& numbers;  // collectables taken when the element rises or sinks
    };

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

    // The tables of a layout (0 to 6; any other reads layout 0).
    Tables ElementsOfLayout(int layout);
    // Makes `layout` the one being played, with no element standing.
    void ChooseLayout(int layout);
    // Entry i of the current numbers; -1 past their end.
    int NumberOf(std::size_t i) const;
    // Spawns element i at the x and z of its position and the height
    // `initSapwnAltura`, turned by `euler` (degrees), under `container`, and
    // tweens it up to its resting height. Logged and skipped when its type
    // has no template or there is no container.
    void Rise(std::size_t i, eng::World& world, eng::Transform* container, eng::Vector3 euler);
    // Tweens standing element i down to `initSapwnAltura`, cutting a rise
    // short, and destroys it `destroyAfter` seconds from now.
    void Sink(std::size_t i, float destroyAfter);
};
