/*
 * Holds the obstacle tables of each level and raises or sinks single elements by index.
 * ChooseLayout must come first: it copies one level's tables and sizes the list of standing
 * elements to match the positions. Rise then fills an element's slot and Sink empties it, so a
 * filled slot tells callers that the element stands.
 */
#include "game/action/PlatformElements.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "game/action/Minigame.h"

PlatformElements::Tables PlatformElements::ElementsOfLayout(int layout) {
    switch (Minigame::LayoutOf(layout)) {
        case 1:
            return {platformElementPosotionsL1, platformElementTypeL1,
                    platformElementsToSpanwOrDestroyByCollectableNumberL1};
        case 2:
            return {platformElementPosotionsL2, platformElementTypeL2,
                    platformElementsToSpanwOrDestroyByCollectableNumberL2};
        case 3:
            return {platformElementPosotionsL3, platformElementTypeL3,
                    platformElementsToSpanwOrDestroyByCollectableNumberL3};
        case 4:
            return {platformElementPosotionsL4, platformElementTypeL4,
                    platformElementsToSpanwOrDestroyByCollectableNumberL4};
        case 5:
            return {platformElementPosotionsL5, platformElementTypeL5,
                    platformElementsToSpanwOrDestroyByCollectableNumberL5};
        case 6:
            return {platformElementPosotionsL6, platformElementTypeL6,
                    platformElementsToSpanwOrDestroyByCollectableNumberL6};
        // Layout 0 lands here, as would a number without a case of its own.
        default:
            return {platformElementPosotionsL0, platformElementTypeL0,
                    platformElementsToSpanwOrDestroyByCollectableNumberL0};
    }
}

void PlatformElements::ChooseLayout(int layout) {
    const Tables level = ElementsOfLayout(layout);
    platformElementPosotionsCurrent = level.positions;
    platformElementTypeCurrent = level.types;
    platformElementsToSpanwOrDestroyByCollectableNumberCurrent = level.numbers;
    // One empty slot for each position, so an index valid for the positions is valid here as well.
    currentPlatformElements.assign(platformElementPosotionsCurrent.size(), {});
}

// An element without a number gets -1, which equals no count of rings passed.
int PlatformElements::NumberOf(std::size_t i) const {
    const auto& numbers = platformElementsToSpanwOrDestroyByCollectableNumberCurrent;
    return i < numbers.size() ? numbers[i] : -1;
}

// The index must be below the number of positions, as only the type is checked for range. On
// failure the slot stays empty.
void PlatformElements::Rise(std::size_t i, eng::World& world, eng::Transform* container, eng::Vector3 euler) {
    const int type = i < platformElementTypeCurrent.size() ? platformElementTypeCurrent[i] : -1;
    // The range tests come before the lookup, and a missing type arrives as -1 and fails the first
    // of them.
    if (type < 0 || static_cast<std::size_t>(type) >= platformElementTypePrefabs.size() ||
        !platformElementTypePrefabs[static_cast<std::size_t>(type)] || !container) {
        eng::Log::Warning("Platform element " + std::to_string(i) + " has " +
                          (container ? "no template" : "no container"));
        return;
    }
    const eng::Vector3 resting = platformElementPosotionsCurrent[i];
    eng::Transform& element =
        world.Instantiate(platformElementTypePrefabs[static_cast<std::size_t>(type)], container).transform();
    // The element starts at its resting x and z but at the spawn height, so the tween only has to
    // change y.
    element.SetPositionAndRotation({resting.x, static_cast<float>(initSapwnAltura), resting.z},
                                   eng::Quaternion::Euler(euler));
    // The element is solid as it rises: it moves with the physics steps.
    eng::Tweens::MoveYTo(element, resting.y, spawnTransitonTime).SetEase(eng::Ease::OutBack).SetFixedUpdate();
    currentPlatformElements[i] = &element;
}

// The delay counts from this call, not from the end of the tween; one shorter than
// `spawnTransitonTime` would remove the element while it is still moving.
void PlatformElements::Sink(std::size_t i, float destroyAfter) {
    eng::Transform* element = currentPlatformElements[i].get();
    // The slot is freed at once, before the sinking is over, so the element no longer counts as
    // standing.
    currentPlatformElements[i].reset();
    if (!element) return;
    // An element may be told to sink while still rising; without this, two tweens would pull at
    // its height.
    eng::Tweens::Kill(*element);
    eng::Tweens::MoveYTo(*element, static_cast<float>(initSapwnAltura), spawnTransitonTime)
        .SetEase(eng::Ease::InBack)
        .SetFixedUpdate();
    element->gameObject().world().Destroy(element->gameObject(), destroyAfter);
}
