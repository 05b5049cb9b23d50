/*
 * Holds the recipes for the arena's pickups and one-shot particle effects. Each public function
 * pairs a name with a build function, which fills in the object it is handed when the prefab is
 * made into one. The pickups keep tag, layer and trigger on that root object and hang their
 * visible parts below it as children, so spinning or stretching a part leaves the trigger alone.
 * The two effects put a particle system straight on the root. Meshes and materials are
 * function-local statics, made on the first build and shared by later ones, so changing one at run
 * time would alter every pickup using it.
 */
#include "game/scenes/ArenaTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/scenes/Paint.h"
#include "game/state/ContactTags.h"

using eng::GameObject;

namespace {

eng::MaterialPtr GemMaterial() {
    return Paint{.name = "Gem Violet",
                 .color = {0.62f, 0.3f, 1.0f, 1.0f},
                 .metallic = 0.3f,
                 .roughness = 0.2f,
                 .emission = {0.45f, 0.15f, 0.9f, 1.0f}}
        .Make();
}

void BuildGem(GameObject& gem) {
    static const eng::MeshPtr mesh = eng::MeshBuilder::Sphere(0.55f, 6, 3);
    static const eng::MaterialPtr look = GemMaterial();
    ContactTags::Set(gem, ContactTag::HardCurrency);
    ContactTags::SetLayer(gem, ContactLayer::Pickup);
    gem.AddComponent<eng::SphereCollider>(1.0f).SetTrigger(true);
    GameObject& stone = gem.world().CreateGameObject("Gem");
    stone.transform().SetParent(&gem.transform(), false);
    // Stretches the coarse ball into an upright stone: 0.55 becomes 0.44 sideways and 0.715
    // upwards, still inside the trigger's 1.0.
    stone.transform().SetLocalScale({0.8f, 1.3f, 0.8f});
    stone.AddComponent<eng::MeshRenderer>(mesh, look);
    // A full turn ends in the pose it began with, so the endless loop shows no seam; an ease other
    // than linear would make the gem slow or jerk at each restart. 360 degrees in 2.5 s is 144
    // degrees a second.
    eng::Tweens::LocalRotateBy(stone.transform(), {0.0f, 360.0f, 0.0f}, 2.5f).SetEase(eng::Ease::Linear).SetLoops(-1);
}

// A spare wheel in teal, standing and turning, under a beam of light that
// shows it from across the arena: a part for a car, not a coin or a gem.
void BuildCarPart(GameObject& part) {
    static const eng::MeshPtr tyre = eng::MeshBuilder::Tyre(0.7f, 0.45f, 16);
    // Same dimensions as the tyre, so the two fit together; change them as a pair.
    static const eng::MeshPtr rim = eng::MeshBuilder::Rim(0.7f, 0.45f, 16);
    static const eng::MeshPtr beam = eng::MeshBuilder::Cylinder(0.35f, 1.0f, 12);
    static const eng::MaterialPtr rubber =
        Paint{.name = "Part Tyre", .color = {0.1f, 0.12f, 0.13f}, .roughness = 0.8f}.Make();
    static const eng::MaterialPtr metal = Paint{
        .name = "Part Teal",
        .color = {0.15f, 0.85f, 0.8f},
        .metallic = 0.8f,
        .roughness = 0.25f,
        .emission = {0.1f, 0.7f, 0.65f}}.Make();
    static const eng::MaterialPtr light = Paint{.name = "Part Beam",
                                                .color = {0.3f, 1.0f, 0.95f, 0.25f},
                                                .emission = {0.2f, 0.9f, 0.85f},
                                                .blend = eng::BlendMode::Additive}
                                              .Make();
    ContactTags::Set(part, ContactTag::CarPart);
    ContactTags::SetLayer(part, ContactLayer::Pickup);
    part.AddComponent<eng::SphereCollider>(1.4f).SetTrigger(true);
    GameObject& wheel = part.world().CreateGameObject("Part Wheel");
    wheel.transform().SetParent(&part.transform(), false);
    wheel.AddComponent<eng::MeshRenderer>(tyre, rubber);
    GameObject& hub = part.world().CreateGameObject("Part Rim");
    // Parented to the wheel rather than the part, so the single tween on the wheel turns both.
    hub.transform().SetParent(&wheel.transform(), false);
    hub.AddComponent<eng::MeshRenderer>(rim, metal);
    eng::Tweens::LocalRotateBy(wheel.transform(), {0.0f, 360.0f, 0.0f}, 3.0f).SetEase(eng::Ease::Linear).SetLoops(-1);
    GameObject& shaft = part.world().CreateGameObject("Part Beam");
    shaft.transform().SetParent(&part.transform(), false);
    shaft.transform().SetLocalPosition({0.0f, 14.0f, 0.0f});
    // The unit-high cylinder is centred on its origin, so 26 high at a centre of 14 it runs from 1
    // to 27 above the part. Changing the height alone also moves the lower end.
    shaft.transform().SetLocalScale({1.0f, 26.0f, 1.0f});
    shaft.AddComponent<eng::MeshRenderer>(beam, light);
}

void BuildSparks(GameObject& sparks) {
    auto& ps = sparks.AddComponent<eng::ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.2f;
    ps.main.startLifetime = {0.3f, 0.7f};
    ps.main.startSpeed = {5.0f, 10.0f};
    ps.main.startSize = {0.06f, 0.12f};
    ps.main.startColor = {1.0f, 0.8f, 0.4f, 1.0f};
    ps.main.gravityModifier = 1.0f;
    // Sparks already thrown stay on their own paths if the emitting object moves.
    ps.main.simulationSpace = eng::ParticleSystem::Space::World;
    ps.emission.rateOverTime = 0.0f;
    // With no steady rate and no loop, this burst at time zero is the entire effect: 40 sparks at
    // once, the last gone after 0.7 s.
    ps.emission.bursts = {{0.0f, 40}};
    ps.shape.angle = 40.0f;
    ps.shape.radius = 0.05f;
    ps.renderer.velocityScale = 0.04f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = {1.0f, 0.35f, 0.1f, 0.0f};
}

void BuildSplash(GameObject& splash) {
    // Tips the forward axis, along which particles are thrown, to point straight up. The turn is
    // on the root itself, so setting another rotation after the build replaces it and the water
    // sprays elsewhere.
    splash.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& ps = splash.AddComponent<eng::ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.3f;
    ps.main.startLifetime = {0.8f, 1.4f};
    ps.main.startSpeed = {5.0f, 11.0f};
    ps.main.startSize = {0.4f, 0.9f};
    ps.main.startColor = {0.85f, 0.95f, 1.0f, 0.9f};
    ps.main.gravityModifier = 1.2f;
    ps.main.simulationSpace = eng::ParticleSystem::Space::World;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 120}};
    ps.shape.angle = 35.0f;
    ps.shape.radius = 1.2f;
    ps.renderer.blend = eng::BlendMode::Transparent;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.start = 0.6f;
    ps.sizeOverLifetime.end = 1.4f;
    ps.colorOverLifetime.enabled = true;
}

}  // namespace

eng::Prefab ArenaTemplates::HardCurrencyGem() { return {"Hard Currency", BuildGem}; }
eng::Prefab ArenaTemplates::CarPart() { return {"Car Part", BuildCarPart}; }
eng::Prefab ArenaTemplates::MetalImpactSparks() { return {"Metal Impact", BuildSparks}; }
eng::Prefab ArenaTemplates::WaterSplash() { return {"Water Splash", BuildSplash}; }
