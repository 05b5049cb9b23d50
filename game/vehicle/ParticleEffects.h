#pragma once

#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

namespace eng {
class ParticleSystem;
class Transform;
class World;
}  // namespace eng

// The car's effects are particle-system objects made from templates at
// anchor points. These helpers create, replace, play and stop them; a
// missing template, anchor or effect is simply skipped, so a car set up
// without some effect still drives.
class ParticleEffects {
public:
    using Effect = eng::Handle<eng::ParticleSystem>;

    // A new copy of `prefab` as a child of `anchor`, each of its direct
    // children's local scale multiplied by `childScale`.
    static Effect Create(eng::World& world, const eng::Prefab& prefab, eng::Transform* anchor, float childScale);
    // Destroys `current`'s object, if any, and puts a new copy in its place.
    static void Replace(eng::World& world, Effect& current, const eng::Prefab& prefab, eng::Transform* anchor,
                        float childScale);

    static void PlayAll(std::span<const Effect> effects);
    // Stops emitting, children included; live particles play out.
    static void StopAll(std::span<const Effect> effects);
    static bool IsPlaying(const std::vector<Effect>& effects, std::size_t index);
    static bool IsEmitting(const std::vector<Effect>& effects, std::size_t index);
};
