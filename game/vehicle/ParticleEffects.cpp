/*
 * Spawns particle effects from templates and starts or stops them in groups. Create may hand back
 * an empty handle, and the other helpers test what a handle gives before using it, so callers can
 * keep empty slots in their lists.
 */
#include "game/vehicle/ParticleEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

ParticleEffects::Effect ParticleEffects::Create(eng::World& world, const eng::Prefab& prefab, eng::Transform* anchor,
                                                float childScale) {
    if (!prefab || !anchor) return {};
    eng::GameObject& copy = world.Instantiate(prefab, anchor);
    for (eng::Transform* child : copy.transform().children()) child->SetLocalScale(child->localScale() * childScale);
    eng::ParticleSystem* system = copy.GetComponent<eng::ParticleSystem>();
    if (!system) eng::Log::Warning("Effect template " + prefab.name + " has no particle system");
    return system;
}

void ParticleEffects::Replace(eng::World& world, Effect& current, const eng::Prefab& prefab, eng::Transform* anchor,
                              float childScale) {
    // The old object goes first, and goes even when the template or anchor is missing; `current`
    // is then left empty.
    if (eng::ParticleSystem* old = current.get()) world.Destroy(old->gameObject());
    current = Create(world, prefab, anchor, childScale);
}

void ParticleEffects::PlayAll(std::span<const Effect> effects) {
    for (const Effect& e : effects)
        if (eng::ParticleSystem* system = e.get()) system->Play(true);
}

void ParticleEffects::StopAll(std::span<const Effect> effects) {
    for (const Effect& e : effects)
        if (eng::ParticleSystem* system = e.get()) system->Stop(true);
}

bool ParticleEffects::IsPlaying(const std::vector<Effect>& effects, std::size_t index) {
    // An index past the end reads as not playing, so callers may ask about entry 0 of an empty
    // list.
    const eng::ParticleSystem* system = index < effects.size() ? effects[index].get() : nullptr;
    return system && system->isPlaying();
}

bool ParticleEffects::IsEmitting(const std::vector<Effect>& effects, std::size_t index) {
    // Turns false as soon as an effect is stopped, while IsPlaying may stay true for the last live
    // particles.
    const eng::ParticleSystem* system = index < effects.size() ? effects[index].get() : nullptr;
    return system && system->isEmitting();
}
