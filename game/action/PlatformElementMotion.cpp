/*
 * Moves platform elements by tweening their height. Rise spawns an element and returns its
 * transform, which the caller keeps and later gives to Sink; nothing is stored here between the
 * two calls.
 */
#include "game/action/PlatformElementMotion.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"

eng::Transform* PlatformElementMotion::Rise(eng::World& world, const std::vector<eng::Prefab>& templates, int type,
                                            eng::Vector3 resting, eng::Vector3 euler, eng::Transform* parent,
                                            float from, float duration) {
    // The range test comes before the indexing, so a type of -1 or one past the table is logged
    // instead of read.
    if (type < 0 || static_cast<std::size_t>(type) >= templates.size() ||
        !templates[static_cast<std::size_t>(type)] || !parent) {
        eng::Log::Warning("Platform element of type " + std::to_string(type) + " has " +
                          (parent ? "no template" : "no container"));
        return nullptr;
    }
    eng::Transform& element = world.Instantiate(templates[static_cast<std::size_t>(type)], parent).transform();
    element.SetPositionAndRotation({resting.x, from, resting.z}, eng::Quaternion::Euler(euler));
    eng::Tweens::MoveYTo(element, resting.y, duration).SetEase(eng::Ease::OutBack);
    return &element;
}

void PlatformElementMotion::Sink(eng::Transform& element, float to, float duration, float destroyAfter) {
    // A rise may still be running, and two tweens would then pull the height in opposite
    // directions.
    eng::Tweens::Kill(element);
    eng::Tweens::MoveYTo(element, to, duration).SetEase(eng::Ease::InBack);
    element.gameObject().world().Destroy(element.gameObject(), destroyAfter);
}
