#include "game/scenes/PickupEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"

namespace {

// One burst thrown outward in every direction, falling a little, fading
// and shrinking as it goes.
eng::Prefab Burst(const std::string& name, eng::Color color, int count, float speed, float size) {
    return {name, [=](eng::GameObject& o) {
                auto& ps = o.AddComponent<eng::ParticleSystem>();
                ps.main.loop = false;
                ps.main.duration = 0.6f;
                ps.main.playOnAwake = true;
                ps.main.startLifetime = {0.35f, 0.7f};
                ps.main.startSpeed = {speed * 0.5f, speed};
                ps.main.startSize = {size * 0.5f, size};
                ps.main.startColor = color;
                ps.main.gravityModifier = 0.6f;
                ps.main.simulationSpace = eng::ParticleSystem::Space::World;
                ps.shape.shape = eng::ParticleSystem::Shape::Sphere;
                ps.shape.radius = 0.3f;
                ps.emission.rateOverTime = 0.0f;
                ps.emission.bursts = {{0.0f, count}};
                ps.colorOverLifetime.enabled = true;
                ps.sizeOverLifetime.enabled = true;
                ps.sizeOverLifetime.end = 0.2f;
            }};
}

}  // namespace

eng::Prefab PickupEffects::CoinCollected() { return Burst("CoinCollectedBurst", {1.0f, 0.82f, 0.25f, 1.0f}, 18, 4.0f, 0.25f); }

eng::Prefab PickupEffects::HardCurrencyCollected() {
    return Burst("HardCurrencyCollectedBurst", {0.72f, 0.45f, 1.0f, 1.0f}, 32, 6.0f, 0.4f);
}
