/*
 * Sets up a particle system that fires a single burst as soon as it wakes and does not loop, with
 * the caller's settings for colour, count and ranges.
 */
#include "game/scenes/BurstEffect.h"

#include "engine/core/GameObject.h"

eng::ParticleSystem& BurstEffect::AddTo(eng::GameObject& object, const Settings& s) {
    auto& ps = object.AddComponent<eng::ParticleSystem>();
    ps.main.loop = false;
    ps.main.playOnAwake = true;
    ps.main.duration = s.duration;
    ps.main.startLifetime = s.lifetime;
    ps.main.startSpeed = s.speed;
    ps.main.startSize = s.size;
    ps.main.startColor = s.colour;
    ps.main.gravityModifier = 0.6f;
    ps.main.simulationSpace = eng::ParticleSystem::Space::World;
    ps.emission.rateOverTime = 0.0f;
    // The continuous rate is zero, so the particles come from this one burst at time 0; a count
    // left at its default of 0 emits none.
    ps.emission.bursts = {{0.0f, s.count}};
    ps.shape.shape = eng::ParticleSystem::Shape::Sphere;
    ps.shape.radius = s.radius;
    ps.colorOverLifetime.enabled = true;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.end = 0.2f;
    return ps;
}
