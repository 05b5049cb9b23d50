/*
 * Makes the prefabs the minigames use: boxes and their break effects, entry point effects, the
 * dome flash and the dry collectables. A prefab method returns a name with a builder lambda, which
 * fills in an object when the prefab is instantiated. Meshes and materials made before the lambda
 * are captured and shared by the prefab's instances, while components and children are made anew
 * inside it. Colour and type numbers outside their tables fall back to entry 0 through Index, so a
 * bad number gives a white box or an orange effect.
 */
#include "game/scenes/MinigameTemplates.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/action/MinigameCollectable.h"
#include "game/scenes/BoxIconMesh.h"
#include "game/scenes/BurstEffect.h"
#include "game/scenes/Paint.h"
#include "game/state/ContactTags.h"

namespace {
using eng::Color;
using eng::ParticleSystem;

// Slot 0 is white, 1 blue, 2 green and 3 red. kIcons and the table in BoxColour follow the same
// order, so a reordering has to be made in the three together.
constexpr std::array<ContactTag, 4> kBoxTags = {ContactTag::WhiteBox, ContactTag::BlueBox, ContactTag::GreenBox,
                                                ContactTag::RedBox};
constexpr std::array<BoxIconMesh::Kind, 4> kIcons = {BoxIconMesh::Kind::Any, BoxIconMesh::Kind::Flip,
                                                     BoxIconMesh::Kind::Smash, BoxIconMesh::Kind::Danger};
constexpr Color kIconDark{0.12f, 0.13f, 0.16f, 1.0f};
constexpr Color kEmberColour{1.0f, 0.72f, 0.3f, 1.0f};

// An index within a table of `count`, the first entry for one outside it.
std::size_t Index(int i, std::size_t count) {
    // For a table of 4, index 2 stays 2, while 4 and -1 both become 0.
    return i >= 0 && static_cast<std::size_t>(i) < count ? static_cast<std::size_t>(i) : 0;
}

eng::MaterialPtr BoxPaint(Color colour, Color glow) {
    return Paint{.name = "Minigame Box", .color = colour, .roughness = 0.45f, .emission = glow}.Make();
}

eng::GameObject& Child(eng::GameObject& parent, const std::string& name) {
    eng::GameObject& child = parent.world().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// A box's burst: `size` the largest piece, thrown at `speed`.
ParticleSystem& Burst(eng::GameObject& o, Color colour, int count, ParticleSystem::Range speed, float size) {
    return BurstEffect::AddTo(o, {colour, count, speed, {size * 0.6f, size}});
}
}  // namespace

Color MinigameTemplates::BoxColour(int colour) {
    constexpr std::array<Color, 4> colours = {Color{0.95f, 0.95f, 0.97f}, Color{0.15f, 0.45f, 0.95f},
                                              Color{0.2f, 0.8f, 0.35f}, Color{0.92f, 0.16f, 0.14f}};
    return colours[Index(colour, colours.size())];
}

Color MinigameTemplates::TypeColour(int miniGameType) {
    // Destruction orange, dry yellow, obstacles violet, race cyan.
    constexpr std::array<Color, 4> colours = {Color{1.0f, 0.5f, 0.15f}, Color{1.0f, 0.85f, 0.2f},
                                              Color{0.65f, 0.35f, 1.0f}, Color{0.2f, 0.85f, 1.0f}};
    return colours[Index(miniGameType, colours.size())];
}

eng::Prefab MinigameTemplates::Box(int colour) {
    const std::size_t c = Index(colour, kBoxTags.size());
    const Color paint = BoxColour(colour);
    eng::MaterialPtr body = BoxPaint(paint, paint * 0.15f);
    // Dark icons on the light boxes, white ones on red.
    const bool red = c == 3;
    eng::MaterialPtr ink = BoxPaint(red ? Color::white() : kIconDark, red ? Color{0.6f, 0.6f, 0.6f} : Color::black());
    eng::MeshPtr cube = eng::MeshBuilder::BevelledBox(eng::Vector3::one() * kBoxSize, 0.12f);
    eng::MeshPtr icons = BoxIconMesh::Build(kIcons[c], kBoxSize);
    return {std::string(ContactTags::Text(kBoxTags[c])), [=](eng::GameObject& o) {
                ContactTags::Set(o, kBoxTags[c]);
                o.AddComponent<eng::MeshRenderer>(cube, body);
                // The box is a trigger, so touching it reports a contact without stopping the car.
                // The collider has the same size as the cube.
                o.AddComponent<eng::BoxCollider>(eng::Vector3::one() * kBoxSize).SetTrigger(true);
                o.AddComponent<MinigameCollectable>();
                Child(o, "Icons").AddComponent<eng::MeshRenderer>(icons, ink);
            }};
}

eng::Prefab MinigameTemplates::BreakEffect(int colour) {
    const Color paint = BoxColour(colour);
    // This tests the raw number, so only 3 explodes. Others get shards in their box colour, and a
    // number outside the table gets white ones, as BoxColour falls back to entry 0.
    if (colour == 3)
        return {"Red Box Explosion", [](eng::GameObject& o) {
                    Burst(o, Color{1.0f, 0.45f, 0.1f}, 90, {8.0f, 16.0f}, 0.9f);
                    // The smoke sits on a child so that it has its own particle system beside the
                    // fire's. It is slower and bigger: pieces of 0.96 to 1.6 at speeds of 2 to 5,
                    // against 0.54 to 0.9 at 8 to 16.
                    Burst(Child(o, "Smoke"), Color{0.35f, 0.33f, 0.32f, 0.8f}, 30, {2.0f, 5.0f}, 1.6f);
                }};
    return {"Box Shards", [paint](eng::GameObject& o) { Burst(o, paint, 40, {4.0f, 9.0f}, 0.35f); }};
}

eng::Prefab MinigameTemplates::IdleEffect(int miniGameType) {
    const Color glow = TypeColour(miniGameType);
    return {"Entry Point Idle " + std::to_string(miniGameType), [glow](eng::GameObject& o) {
                // A soft glow over the pad, and a ring of sparks rising from
                // its rim (the cone opens along the child's z, turned up).
                auto& haze = o.AddComponent<ParticleSystem>();
                // Neither system starts by itself: the effect stays dark after it is instantiated
                // until something plays it.
                haze.main.playOnAwake = false;
                haze.main.startLifetime = {1.0f, 1.6f};
                haze.main.startSpeed = {0.2f, 0.6f};
                haze.main.startSize = {1.2f, 2.0f};
                haze.main.startColor = glow.WithAlpha(0.35f);
                haze.emission.rateOverTime = 12.0f;
                haze.shape.shape = ParticleSystem::Shape::Sphere;
                haze.shape.radius = 1.5f;
                haze.colorOverLifetime.enabled = true;
                eng::GameObject& ring = Child(o, "Ring");
                ring.transform().SetLocalEulerAngles({-90, 0, 0});
                auto& sparks = ring.AddComponent<ParticleSystem>();
                sparks.main.playOnAwake = false;
                sparks.main.startLifetime = {1.2f, 1.8f};
                sparks.main.startSpeed = {1.5f, 3.0f};
                sparks.main.startSize = {0.25f, 0.5f};
                sparks.main.startColor = glow;
                sparks.emission.rateOverTime = 40.0f;
                sparks.shape.shape = ParticleSystem::Shape::Cone;
                // Two degrees keeps the sparks rising almost straight, and the radius of 3 is that
                // of the glowing ring MinigameBuilder lays on the pad.
                sparks.shape.angle = 2.0f;
                sparks.shape.radius = 3.0f;
                sparks.colorOverLifetime.enabled = true;
            }};
}

eng::Prefab MinigameTemplates::ExplosionEffect(int miniGameType) {
    const Color blast = TypeColour(miniGameType);
    return {"Entry Point Explosion " + std::to_string(miniGameType), [blast](eng::GameObject& o) {
                // Burst hands back its particle system, which lets the automatic start be switched
                // off here. The embers below need the same, or they would go off ahead of the
                // blast.
                Burst(o, blast, 120, {10.0f, 18.0f}, 0.7f).main.playOnAwake = false;
                auto& embers = Child(o, "Embers").AddComponent<ParticleSystem>();
                // One run of 2.5 seconds at 60 a second makes about 150 embers. The last ones live
                // up to 2.5 seconds more, so the object has to stay for about 5 seconds to show
                // them out.
                embers.main.loop = false;
                embers.main.playOnAwake = false;
                embers.main.duration = 2.5f;
                embers.main.startLifetime = {1.5f, 2.5f};
                embers.main.startSpeed = {0.5f, 2.0f};
                embers.main.startSize = {0.15f, 0.3f};
                embers.main.startColor = kEmberColour;
                // In world space, embers already released do not get dragged along if the object
                // moves.
                embers.main.simulationSpace = ParticleSystem::Space::World;
                embers.emission.rateOverTime = 60.0f;
                embers.shape.shape = ParticleSystem::Shape::Sphere;
                embers.shape.radius = 1.5f;
                embers.colorOverLifetime.enabled = true;
            }};
}

eng::Prefab MinigameTemplates::DomeFlash() {
    eng::MeshPtr cap = eng::MeshBuilder::Dome(2.5f, 20, 6);
    return {"Dome Flash", [cap](eng::GameObject& o) {
                auto flash = Paint{.name = "Dome Flash",
                                   .color = {0.3f, 0.65f, 1.0f, 1.0f},
                                   .emission = {0.1f, 0.35f, 0.8f},
                                   .blend = eng::BlendMode::Additive,
                                   .lit = false,
                                   .doubleSided = true}
                                 .Make();
                auto& renderer = o.AddComponent<eng::MeshRenderer>(cap, flash);
                renderer.castShadows = false;
                // Squashes the cap to a quarter of its height and keeps its width, which turns the
                // dome into a shallow shell.
                o.transform().SetLocalScale({1.0f, 0.25f, 1.0f});
            }};
}

eng::Prefab MinigameTemplates::DryCollectable(bool final) {
    const Color amber = final ? Color{1.0f, 0.42f, 0.12f} : Color{1.0f, 0.72f, 0.12f};
    // With just 4 and 2 segments the sphere comes out angular and reads as a cut stone. The final
    // one is larger, 0.9 against 0.65.
    eng::MeshPtr crystal = eng::MeshBuilder::Sphere(final ? 0.9f : 0.65f, 4, 2);
    eng::MeshPtr beam = eng::MeshBuilder::Cylinder(0.25f, 14.0f, 8);
    eng::MaterialPtr stonePaint =
        Paint{.name = "Dry Crystal", .color = amber, .roughness = 0.3f, .emission = amber * 1.2f}.Make();
    eng::MaterialPtr light =
        Paint{.name = "Dry Beam", .color = amber.WithAlpha(0.35f), .blend = eng::BlendMode::Additive, .lit = false}
            .Make();
    return {final ? "Dry Final Collectable" : "Dry Collectable", [=](eng::GameObject& o) {
                // The trigger sits on the root, not on the stone, so the stretch and spin do not
                // touch it. Its radius of 2 is well beyond the crystal's 0.65 or 0.9, so a near
                // pass counts as well.
                o.AddComponent<eng::SphereCollider>(2.0f).SetTrigger(true);
                o.AddComponent<MinigameCollectable>();
                eng::GameObject& stone = Child(o, "Crystal");
                stone.transform().SetLocalScale({1.0f, 1.6f, 1.0f});
                stone.AddComponent<eng::MeshRenderer>(crystal, stonePaint);
                // A full turn in 1.8 seconds is 200 degrees a second. Linear easing keeps that
                // speed even across the joins between loops, which would otherwise show as a
                // pulse, and -1 repeats it without end.
                eng::Tweens::LocalRotateBy(stone.transform(), {0.0f, 360.0f, 0.0f}, 1.8f)
                    .SetEase(eng::Ease::Linear)
                    .SetLoops(-1);
                eng::GameObject& shaft = Child(o, "Beam");
                // Half of the beam's 14 units, so the shaft stands with its foot at the
                // collectable's origin.
                shaft.transform().SetLocalPosition({0.0f, 7.0f, 0.0f});
                shaft.AddComponent<eng::MeshRenderer>(beam, light).castShadows = false;
                // The ordinary collectable is complete at this point; the sparkle marks only the
                // final one.
                if (!final) return;
                auto& sparkle = Child(o, "Sparkle").AddComponent<ParticleSystem>();
                sparkle.main.startLifetime = {0.6f, 1.2f};
                sparkle.main.startSpeed = {0.5f, 1.5f};
                sparkle.main.startSize = {0.15f, 0.3f};
                sparkle.main.startColor = Color{1.0f, 0.85f, 0.4f};
                sparkle.emission.rateOverTime = 30.0f;
                sparkle.shape.shape = ParticleSystem::Shape::Sphere;
                sparkle.shape.radius = 1.2f;
                sparkle.colorOverLifetime.enabled = true;
            }};
}
