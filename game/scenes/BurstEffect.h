#pragma once

#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
class GameObject;
}

// A one-shot burst thrown out in every direction from a small sphere,
// falling a little, fading and shrinking as it goes: the shards, sparkles
// and puffs of the arena's pickups, boxes and entry points.
class BurstEffect {
public:
    struct Settings {
        eng::Color colour;
        int count = 0;
        eng::ParticleSystem::Range speed;
        eng::ParticleSystem::Range size;
        eng::ParticleSystem::Range lifetime{0.5f, 1.1f};
        float radius = 0.8f;
        float duration = 0.5f;
    };

    static eng::ParticleSystem& AddTo(eng::GameObject& object, const Settings& settings);
};
