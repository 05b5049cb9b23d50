/*
 * Builds the flame, impulse and smash landing prefabs out of layered particle systems. Each look
 * is written as a Look record, which AddLook turns into a component that stays silent until
 * played. Flame and Impulse share BuildFlame, and the impulse adds a burst of sparks on top.
 * SmashLanding changes what AddLook returns, so that its two systems start by themselves and leave
 * their particles in world space. In each prefab the root object carries a particle system of its
 * own, and the children repeat its loop and duration.
 */
#include "game/scenes/CarEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenes/Paint.h"
#include "game/vehicle/RocketFlame.h"

using eng::Color;
using eng::GameObject;
using eng::ParticleSystem;

namespace {

// The child is made in the parent's own world, so the parent must already belong to one.
GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = parent.world().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// One layer's appearance. The rate defaults to 0, so a look that leaves it out emits nothing until
// its caller sets bursts, as the sparks, dust and ring do.
struct Look {
    ParticleSystem::Range lifetime;
    ParticleSystem::Range speed;
    ParticleSystem::Range size;
    Color start;
    Color end;
    float angle = 5.0f;
    float radius = 0.1f;
    float rate = 0.0f;
    float sizeEnd = 0.3f;
    float streak = 0.0f;
    eng::BlendMode blend = eng::BlendMode::Additive;
};

// A system that follows its parent's loop and duration and plays with it.
ParticleSystem& AddLook(GameObject& o, const Look& look, bool loop, float duration) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main.loop = loop;
    ps.main.duration = duration;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = look.lifetime;
    ps.main.startSpeed = look.speed;
    ps.main.startSize = look.size;
    // White here leaves the tint to the start and end colours of the lifetime fade below.
    ps.main.startColor = Color::white();
    ps.emission.rateOverTime = look.rate;
    ps.shape.angle = look.angle;
    ps.shape.radius = look.radius;
    ps.colorOverLifetime = {true, look.start, look.end};
    ps.sizeOverLifetime = {true, 1.0f, look.sizeEnd};
    ps.renderer.blend = look.blend;
    ps.renderer.velocityScale = look.streak;
    return ps;
}

// Three stacked additive discs, widest faintest, so that the pool of light
// is brightest under the nozzle and fades out toward its rim.
void AddGroundLight(GameObject& flame, RocketFlame& logic) {
    GameObject& light = Child(flame, "Flame Ground Light");
    // One material serves all three discs. Each adds a layer of alpha 0.22: three overlap within
    // radius 0.18, two out to 0.34 and one out to 0.5, so the light falls off in steps of about
    // 0.66, 0.44 and 0.22.
    eng::MaterialPtr glow = Paint{.name = "Flame Ground Light",
                                  .color = {1.0f, 0.45f, 0.12f, 0.22f},
                                  .blend = eng::BlendMode::Additive,
                                  .lit = false}
                                .Make();
    for (float radius : {0.5f, 0.34f, 0.18f}) {
        GameObject& disc = Child(light, "Flame Light Disc");
        disc.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Cylinder(radius, 0.004f, 20), glow).castShadows = false;
    }
    // The logic gets the common parent, so a single transform moves or scales the three discs
    // together.
    logic.groundLight = &light.transform();
}

// Scale multiplies speed and size but not lifetime, so the jet lengthens with it: the fastest,
// longest-lived body particle covers about 10 * 0.24 = 2.4 units at scale 1 and 3.6 at 1.5. The
// main system sits on the object itself; core and halo are children and inherit its half turn.
void BuildFlame(GameObject& o, bool loop, float duration, float rate, float scale) {
    // The templates' particles fly along +z; a flame goes out of the back.
    o.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    // Seen from the chase camera the jet comes end on: what reads is a
    // white-hot disc at the nozzle, tongues licking out around it and a
    // wide halo, so those are sized to show from behind.
    AddLook(o,
            {.lifetime = {0.14f, 0.24f},
             .speed = {7.0f * scale, 10.0f * scale},
             .size = {0.7f * scale, 0.95f * scale},
             .start = {1.0f, 0.5f, 0.12f, 0.85f},
             .end = {0.85f, 0.12f, 0.04f, 0.0f},
             .angle = 12.0f,
             .radius = 0.18f,
             .rate = rate,
             .sizeEnd = 0.25f,
             .streak = 0.035f},
            loop, duration);
    // Short lives keep the core near the nozzle: at scale 1 its particles travel 0.6 units at the
    // furthest.
    AddLook(Child(o, "Flame Core"),
            {.lifetime = {0.06f, 0.1f},
             .speed = {4.0f * scale, 6.0f * scale},
             .size = {0.5f * scale, 0.65f * scale},
             .start = {1.0f, 0.97f, 0.85f, 1.0f},
             .end = {1.0f, 0.75f, 0.35f, 0.0f},
             .angle = 2.0f,
             .radius = 0.05f,
             .rate = rate,
             .sizeEnd = 0.6f,
             .streak = 0.02f},
            loop, duration);
    // The halo hardly moves and keeps its full size while it fades. Its particles are large and
    // overlap, so under a third of the rate is enough: 48 a second for a body rate of 160.
    AddLook(Child(o, "Flame Halo"),
            {.lifetime = {0.08f, 0.12f},
             .speed = {0.5f, 1.0f},
             .size = {2.2f * scale, 2.7f * scale},
             .start = {1.0f, 0.5f, 0.15f, 0.35f},
             .end = {1.0f, 0.3f, 0.08f, 0.0f},
             .angle = 0.0f,
             .radius = 0.0f,
             .rate = rate * 0.3f,
             .sizeEnd = 1.0f},
            loop, duration);
    AddGroundLight(o, o.AddComponent<RocketFlame>());
}

}  // namespace

eng::Prefab CarEffects::Flame(const std::string& name, bool loop, float duration, float rate, float scale) {
    // The builder captures its values by copy, because it can run long after this call has
    // returned.
    return {name, [=](GameObject& o) { BuildFlame(o, loop, duration, rate, scale); }};
}

eng::Prefab CarEffects::Impulse(const std::string& name, float duration) {
    return {name, [=](GameObject& o) {
                // A single pass at 260 a second; with a duration of 0.35 s the body emits about 91
                // particles.
                BuildFlame(o, false, duration, 260.0f, 1.5f);
                ParticleSystem& sparks = AddLook(Child(o, "Impulse Sparks"),
                                                 {.lifetime = {0.2f, 0.35f},
                                                  .speed = {9.0f, 15.0f},
                                                  .size = {0.12f, 0.2f},
                                                  .start = {1.0f, 0.9f, 0.55f, 1.0f},
                                                  .end = {1.0f, 0.4f, 0.1f, 0.0f},
                                                  .angle = 55.0f,
                                                  .radius = 0.2f,
                                                  .streak = 0.05f},
                                                 false, duration);
                // The sparks have no steady rate, so this burst of 48 at time zero is their sole
                // source.
                sparks.emission.bursts = {{0.0f, 48}};
            }};
}

eng::Prefab CarEffects::SmashLanding(const std::string& name, float duration) {
    return {name, [=](GameObject& o) {
                // Up from the ground, the ring skimming it and the dust rising.
                o.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
                // Dust blends instead of adding, since additive puffs would glow. The wide cone
                // sends it mostly outward, and each puff doubles in size as it fades.
                ParticleSystem& dust = AddLook(o,
                                               {.lifetime = {0.5f, 0.9f},
                                                .speed = {5.0f, 9.0f},
                                                .size = {0.7f, 1.2f},
                                                .start = {0.85f, 0.8f, 0.72f, 0.75f},
                                                .end = {0.8f, 0.76f, 0.7f, 0.0f},
                                                .angle = 80.0f,
                                                .radius = 0.8f,
                                                .sizeEnd = 2.0f,
                                                .blend = eng::BlendMode::Transparent},
                                               false, duration);
                // AddLook turns this off; switched back on, the cloud starts with its object and
                // needs no call to play it.
                dust.main.playOnAwake = true;
                // In world space, particles already emitted stay put even if the effect's object
                // moves on.
                dust.main.simulationSpace = ParticleSystem::Space::World;
                dust.main.gravityModifier = 0.4f;
                dust.emission.bursts = {{0.0f, 70}};
                // As a child it shares the upward turn, so a cone of 88 degrees spreads the ring
                // almost flat along the ground.
                ParticleSystem& ring = AddLook(Child(o, "Smash Ring"),
                                               {.lifetime = {0.22f, 0.32f},
                                                .speed = {14.0f, 18.0f},
                                                .size = {0.35f, 0.5f},
                                                .start = {0.75f, 0.9f, 1.0f, 1.0f},
                                                .end = {0.4f, 0.6f, 1.0f, 0.0f},
                                                .angle = 88.0f,
                                                .radius = 0.6f,
                                                .sizeEnd = 0.6f,
                                                .streak = 0.04f},
                                               false, duration);
                ring.main.playOnAwake = true;
                ring.main.simulationSpace = ParticleSystem::Space::World;
                ring.emission.bursts = {{0.0f, 64}};
            }};
}
