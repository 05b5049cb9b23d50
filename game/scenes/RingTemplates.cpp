/*
 * Builds the prefabs for a minigame course's rings and for the bursts that mark where they were
 * passed. Ring and Dissolve both start from LookOf, so a ring and its dissolve match in name and
 * colour as long as the caller passes the same type and final flag to both. Each returns a prefab
 * whose lambda dresses the object it is given; a ring's mesh and material are made beforehand,
 * once per call, and captured.
 */
#include "game/scenes/RingTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/action/MinigameCollectable.h"
#include "game/scenes/BurstEffect.h"
#include "game/scenes/MinigameBuilder.h"
#include "game/scenes/Paint.h"
#include "game/scenes/RingFacer.h"

namespace {
using eng::Color;
using eng::ParticleSystem;

struct RingLook {
    const char* name;
    Color ring;
    Color fire;
};

// A type other than kObstacles, whatever its value, gets the race look. The names are string
// literals, so the pointer stays valid when a look is copied into a prefab's lambda.
RingLook LookOf(int miniGameType, bool final) {
    if (miniGameType == MinigameBuilder::kObstacles)
        return final ? RingLook{"Obstacles Final Ring", {1.0f, 0.95f, 1.0f}, {0.8f, 0.4f, 1.0f}}
                     : RingLook{"Obstacles Ring", {0.62f, 0.3f, 1.0f}, {1.0f, 0.3f, 0.85f}};
    return final ? RingLook{"Race Final Ring", {1.0f, 0.74f, 0.12f}, {1.0f, 0.45f, 0.1f}}
                 : RingLook{"Race Ring", {0.2f, 0.85f, 1.0f}, {0.55f, 0.95f, 1.0f}};
}

// Flames filling the ring, drifting through it along +z; a ring passed
// gives them a push that blows them on.
void FireCircle(eng::GameObject& ring, Color fire, bool final) {
    eng::GameObject& veil = ring.world().CreateGameObject("Fire Circle");
    // As a child the veil follows the turns RingFacer gives the ring, so the flames keep drifting
    // along the way through.
    veil.transform().SetParent(&ring.transform(), false);
    auto& flames = veil.AddComponent<ParticleSystem>();
    // At up to 0.8 a second for 0.9 s, a flame drifts about 0.7 by its own speed. With 80 a second
    // living 0.7 s on average, some 56 burn at once, and 84 in a final ring.
    flames.main.startLifetime = {0.5f, 0.9f};
    flames.main.startSpeed = {0.2f, 0.8f};
    flames.main.startSize = final ? ParticleSystem::Range{0.6f, 1.1f} : ParticleSystem::Range{0.4f, 0.8f};
    flames.main.startColor = fire.WithAlpha(0.55f);
    flames.main.gravityModifier = -0.15f;  // flames lick upward
    flames.emission.rateOverTime = final ? 120.0f : 80.0f;
    flames.shape.shape = ParticleSystem::Shape::Cone;
    flames.shape.angle = 0.0f;
    flames.shape.radius = RingTemplates::kRadius - 0.2f;
    flames.colorOverLifetime.enabled = true;
    flames.sizeOverLifetime.enabled = true;
    flames.sizeOverLifetime.end = 0.3f;
}

}  // namespace

eng::Prefab RingTemplates::Ring(int miniGameType, bool final) {
    const RingLook look = LookOf(miniGameType, final);
    eng::MeshPtr torus = eng::MeshBuilder::Torus(kRadius, final ? 0.32f : 0.24f, 40, 10);
    eng::MaterialPtr paint =
        Paint{.name = look.name, .color = look.ring, .roughness = 0.35f, .emission = look.ring * (final ? 1.4f : 1.0f)}
            .Make();
    // Captured by value, because the lambda outlives this call; the rings made from one prefab
    // share this mesh and material.
    return {look.name, [=](eng::GameObject& o) {
                o.AddComponent<eng::MeshRenderer>(torus, paint).castShadows = false;
                // Reaches 0.7 past the ring's own radius, so a car that clips the rim still sets
                // it off. With the centre 3.0 above the floor it also dips 0.5 below it.
                o.AddComponent<eng::SphereCollider>(kTriggerRadius).SetTrigger(true);
                o.AddComponent<MinigameCollectable>();
                o.AddComponent<RingFacer>();
                FireCircle(o, look.fire, final);
            }};
}

eng::Prefab RingTemplates::Dissolve(int miniGameType, bool final) {
    const RingLook look = LookOf(miniGameType, final);
    const std::string name = std::string(look.name) + " Dissolve";
    return {name, [look, final](eng::GameObject& o) {
                // The ring's glow breaks up into sparks; the last ring's goes
                // up in a larger, slower shower of both its colours.
                BurstEffect::AddTo(o, {look.ring,
                                       final ? 140 : 70,
                                       {3.0f, final ? 14.0f : 8.0f},
                                       {0.2f, 0.5f},
                                       {0.6f, 1.4f},
                                       RingTemplates::kRadius,
                                       0.5f});
                if (!final) return;
                eng::GameObject& shower = o.world().CreateGameObject("Shower");
                shower.transform().SetParent(&o.transform(), false);
                BurstEffect::AddTo(shower, {look.fire, 90, {6.0f, 18.0f}, {0.3f, 0.7f}, {1.0f, 1.9f}, 1.0f, 0.5f});
            }};
}
