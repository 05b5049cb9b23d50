#include "game/scenes/ArenaBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/ArenaScenery.h"
#include "game/scenes/Block.h"
#include "game/scenes/Paint.h"
#include "game/scenes/PickupSpinner.h"
#include "game/scenes/QuarterPipe.h"
#include "game/state/ContactTags.h"

using eng::Color;
using eng::GameObject;
using eng::MeshBuilder;
using eng::Vector3;

namespace {

// The water pool, sunk into the floor north-west of the centre.
constexpr float kPoolMinX = -110.0f, kPoolMaxX = -70.0f;
constexpr float kPoolMinZ = 50.0f, kPoolMaxZ = 90.0f;
constexpr float kPoolDepth = 4.0f;
// The floor is thick so that a car slammed down cannot pass through it.
constexpr float kFloorThickness = 6.0f;

// The arena's palette: pale and warm concretes, a sunny orange for what
// launches the car and a teal for what it climbs.
struct Palette {
    eng::MaterialPtr floor =
        Paint{.name = "Arena Floor", .color = {0.44f, 0.48f, 0.55f}, .roughness = 0.85f, .tileSize = 4.0f}.Make();
    eng::MaterialPtr warmConcrete =
        Paint{.name = "Warm Concrete", .color = {0.86f, 0.78f, 0.66f}, .roughness = 0.9f, .tileSize = 2.0f}.Make();
    eng::MaterialPtr ramp = Paint{.name = "Ramp Paint", .color = {0.98f, 0.5f, 0.16f}, .roughness = 0.65f}.Make();
    eng::MaterialPtr teal =
        Paint{.name = "Wall Paint", .color = {0.15f, 0.64f, 0.7f}, .roughness = 0.7f, .tileSize = 2.0f}.Make();
    eng::MaterialPtr lane = Paint{.name = "Lane Paint", .color = {0.98f, 0.98f, 0.95f}, .roughness = 0.6f}.Make();
    eng::MaterialPtr centre = Paint{.name = "Centre Paint", .color = {1.0f, 0.8f, 0.18f}, .roughness = 0.6f}.Make();
};

Palette& Colours() {
    static Palette palette;
    return palette;
}

GameObject& Object(eng::World& world, const std::string& name, Vector3 position, float yaw = 0.0f,
                   GameObject* parent = nullptr) {
    GameObject& go = world.CreateGameObject(name);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
    return go;
}

// A floor slab whose top lies at height `top`.
void Slab(eng::World& world, const std::string& name, float minX, float maxX, float minZ, float maxZ, float top) {
    const Vector3 size{maxX - minX, kFloorThickness, maxZ - minZ};
    const Vector3 centre{(minX + maxX) * 0.5f, top - kFloorThickness * 0.5f, (minZ + maxZ) * 0.5f};
    Block{.name = name, .size = size, .position = centre, .look = Colours().floor}
        .Build(world)
        .GetComponent<eng::MeshRenderer>()
        ->drawOrder = ArenaScenery::kFloorDrawOrder;
}

// A wedge ramp facing `yaw`: the car drives up its slope (a thin tilted
// box, so the wheels roll onto a flat face) and flies off its top edge.
void Ramp(eng::World& world, const std::string& name, Vector3 at, float yaw, float width, float height, float length) {
    GameObject& ramp = Object(world, name, at, yaw);
    ramp.AddComponent<eng::MeshRenderer>(MeshBuilder::Wedge(width, height, length), Colours().ramp);
    const float angle = std::atan2(height, length);
    const float slope = std::sqrt(height * height + length * length);
    const float thickness = 0.4f;
    const Vector3 normal{0.0f, std::cos(angle), -std::sin(angle)};
    GameObject& face =
        Object(world, "Slope", Vector3{0.0f, height * 0.5f, 0.0f} - normal * (thickness * 0.5f), 0.0f, &ramp);
    face.transform().SetLocalEulerAngles({-angle * eng::Mathf::Rad2Deg, 0.0f, 0.0f});
    face.AddComponent<eng::BoxCollider>(Vector3{width, thickness, slope});
    GameObject& back = Object(world, "Back", {0.0f, height * 0.5f, length * 0.5f - 0.2f}, 0.0f, &ramp);
    back.AddComponent<eng::BoxCollider>(Vector3{width, height, 0.4f});
}

// A coin pickup: a gold disc standing on its edge inside a trigger sphere,
// tagged and on the pickups' layer.
void Coin(GameObject& container, Vector3 position) {
    static const eng::MeshPtr disc = MeshBuilder::Cylinder(0.55f, 0.12f, 20);
    // Past 25 m a coin is a few pixels across at full size: ten sides show
    // it the same, and the tour's many coins cost half the vertex work.
    static const eng::MeshPtr farDisc = MeshBuilder::Cylinder(0.55f, 0.12f, 10);
    static const eng::MaterialPtr gold = [] {
        return Paint{.name = "Coin Gold",
                     .color = {1.0f, 0.78f, 0.2f},
                     .metallic = 1.0f,
                     .roughness = 0.3f,
                     .emission = {0.35f, 0.22f, 0.03f}}
            .Make();
    }();
    eng::World& world = container.world();
    GameObject& coin = Object(world, "Coin", position, 0.0f, &container);
    ContactTags::Set(coin, ContactTag::SoftCurrency);
    ContactTags::SetLayer(coin, ContactLayer::Pickup);
    coin.AddComponent<eng::SphereCollider>(0.9f).SetTrigger(true);
    GameObject& look = Object(world, "Coin Disc", {}, 0.0f, &coin);
    look.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& renderer = look.AddComponent<eng::MeshRenderer>(disc, gold);
    renderer.farMesh = farDisc;
    renderer.farDistance = 25.0f;
}

Vector3 OnCircle(Vector3 centre, float radius, float degrees, float height) {
    const float a = degrees * eng::Mathf::Deg2Rad;
    return {centre.x + radius * std::sin(a), height, centre.z + radius * std::cos(a)};
}

}  // namespace

ArenaLayout ArenaBuilder::Build(eng::World& world) {
    ArenaLayout layout;
    BuildLighting(world);
    BuildFloor(world);
    BuildLaneMarkings(world);
    BuildPerimeter(world);
    BuildRamps(world);
    BuildQuarterPipe(world);
    BuildPool(world, layout);
    BuildDomes(world, layout);
    BuildCoinFields(world, layout);
    PlaceHardCurrencySpawns(layout);
    PlaceCarPartSpawns(layout);
    PlaceEntryPointSites(layout);
    layout.spawnPoint = &Object(world, "Init Spawn Point", {0.0f, 0.1f, kSpawnZ}).transform();
    ArenaScenery::Build(world, layout);
    return layout;
}

void ArenaBuilder::BuildLighting(eng::World& world) {
    eng::SkySettings& sky = world.CreateGameObject("Environment").AddComponent<eng::Environment>().sky;
    sky.fogStart = 60.0f;
    sky.fogDensity = 0.004f;
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({45.0f, 30.0f, 0.0f});
    eng::Light& light = sun.AddComponent<eng::Light>();
    light.color = {1.0f, 0.93f, 0.8f, 1.0f};
    light.intensity = 1.15f;
    light.shadowDistance = 80.0f;
}

// Four slabs around the pool's hole, and the pool's bottom below it.
void ArenaBuilder::BuildFloor(eng::World& world) {
    const float h = kHalfSize;
    Slab(world, "Floor South", -h, h, -h, kPoolMinZ, 0.0f);
    Slab(world, "Floor North", -h, h, kPoolMaxZ, h, 0.0f);
    Slab(world, "Floor West", -h, kPoolMinX, kPoolMinZ, kPoolMaxZ, 0.0f);
    Slab(world, "Floor East", kPoolMaxX, h, kPoolMinZ, kPoolMaxZ, 0.0f);
    Slab(world, "Pool Bottom", kPoolMinX, kPoolMaxX, kPoolMinZ, kPoolMaxZ, -kPoolDepth);
}

// The main straight's edge lines and dashed lanes, and the centre line.
void ArenaBuilder::BuildLaneMarkings(eng::World& world) {
    GameObject& markings = world.CreateGameObject("Lane Markings");
    const auto dash = MeshBuilder::Box({0.25f, 0.02f, 3.0f});
    for (int i = 0; i < 26; ++i) {
        const float z = kSpawnZ + 4.0f + static_cast<float>(i) * 9.0f;
        for (float x : {-4.5f, 4.5f})
            Object(world, "Lane Dash", {x, 0.01f, z}, 0.0f, &markings)
                .AddComponent<eng::MeshRenderer>(dash, Colours().lane);
    }
    const float length = 2.0f * kHalfSize - 10.0f;
    for (float x : {-9.0f, 9.0f})
        Object(world, "Edge Line", {x, 0.01f, 0.0f}, 0.0f, &markings)
            .AddComponent<eng::MeshRenderer>(MeshBuilder::Box({0.35f, 0.02f, length}), Colours().lane);
    Object(world, "Centre Line", {0.0f, 0.01f, 0.0f}, 90.0f, &markings)
        .AddComponent<eng::MeshRenderer>(MeshBuilder::Box({0.35f, 0.02f, length}), Colours().centre);
}

void ArenaBuilder::BuildPerimeter(eng::World& world) {
    const float h = kHalfSize + 1.0f;
    const float length = 2.0f * h + 2.0f;
    const eng::MaterialPtr look = Colours().warmConcrete;
    Block{.name = "Wall North", .size = {length, 4.0f, 2.0f}, .position = {0.0f, 2.0f, h}, .look = look}.Build(world);
    Block{.name = "Wall South", .size = {length, 4.0f, 2.0f}, .position = {0.0f, 2.0f, -h}, .look = look}.Build(world);
    Block{.name = "Wall West", .size = {2.0f, 4.0f, length}, .position = {-h, 2.0f, 0.0f}, .look = look}.Build(world);
    Block{.name = "Wall East", .size = {2.0f, 4.0f, length}, .position = {h, 2.0f, 0.0f}, .look = look}.Build(world);
    // Unseen glass above the low walls, taller than any jump or rocket
    // flight, keeps the car in the arena.
    auto barrier = [&world](const char* name, Vector3 size, Vector3 at) {
        Object(world, name, at).AddComponent<eng::BoxCollider>(size);
    };
    barrier("Barrier North", {length, 80.0f, 2.0f}, {0.0f, 44.0f, h});
    barrier("Barrier South", {length, 80.0f, 2.0f}, {0.0f, 44.0f, -h});
    barrier("Barrier West", {2.0f, 80.0f, length}, {-h, 44.0f, 0.0f});
    barrier("Barrier East", {2.0f, 80.0f, length}, {h, 44.0f, 0.0f});
}

// The first ramp ends the main straight; one launches toward the wall
// ride, one over the pool's southern bank.
void ArenaBuilder::BuildRamps(eng::World& world) {
    Ramp(world, "Ramp Straight", {0.0f, 0.0f, -12.0f}, 0.0f, 8.0f, 2.6f, 12.0f);
    Ramp(world, "Ramp East", {60.0f, 0.0f, 20.0f}, 90.0f, 8.0f, 2.2f, 10.0f);
    Ramp(world, "Ramp Pool", {-90.0f, 0.0f, 25.0f}, 0.0f, 8.0f, 3.0f, 12.0f);
    Ramp(world, "Kicker West", {-40.0f, 0.0f, -110.0f}, 270.0f, 6.0f, 1.2f, 6.0f);
}

// Curls from the floor to vertical in twelve facets on a 10 m radius, then
// goes on as an 8 m wall, along the east side for 120 m.
void ArenaBuilder::BuildQuarterPipe(eng::World& world) {
    QuarterPipe{.foot = {125.0f, 0.0f, 0.0f},
                .radius = 10.0f,
                .length = 120.0f,
                .facets = 12,
                .wallHeight = 8.0f,
                .look = Colours().teal}
        .Build(world);
}

// The pool: a trigger tagged "water" filling the hole, the blue surface
// with its foam rim, and four respawn points on the banks, each facing
// away from the water.
void ArenaBuilder::BuildPool(eng::World& world, ArenaLayout& layout) {
    const Vector3 centre{(kPoolMinX + kPoolMaxX) * 0.5f, 0.0f, (kPoolMinZ + kPoolMaxZ) * 0.5f};
    const float width = kPoolMaxX - kPoolMinX;
    const float depth = kPoolMaxZ - kPoolMinZ;
    GameObject& water = Object(world, "Water", {centre.x, -kPoolDepth * 0.5f - 0.25f, centre.z});
    ContactTags::Set(water, ContactTag::Water);
    water.AddComponent<eng::BoxCollider>(Vector3{width, kPoolDepth - 0.5f, depth}).SetTrigger(true);
    auto surface = Paint{.name = "Water Surface",
                         .color = {0.12f, 0.5f, 0.9f, 0.72f},
                         .roughness = 0.4f,
                         .emission = {0.01f, 0.05f, 0.12f},
                         .blend = eng::BlendMode::Transparent}
                       .Make();
    Object(world, "Water Surface", {centre.x, -0.6f, centre.z})
        .AddComponent<eng::MeshRenderer>(MeshBuilder::Box({width, 0.05f, depth}), surface);
    auto foam = Paint{.name = "Foam", .color = {0.94f, 0.98f, 1.0f}, .roughness = 0.5f}.Make();
    const float rim = 0.8f;
    const Vector3 northSouth{width + 2 * rim, 0.1f, rim};
    const Vector3 westEast{rim, 0.1f, depth};
    Block{.name = "Foam North", .size = northSouth, .position = {centre.x, 0.05f, kPoolMaxZ + rim * 0.5f}, .look = foam}
        .Build(world);
    Block{.name = "Foam South", .size = northSouth, .position = {centre.x, 0.05f, kPoolMinZ - rim * 0.5f}, .look = foam}
        .Build(world);
    Block{.name = "Foam West", .size = westEast, .position = {kPoolMinX - rim * 0.5f, 0.05f, centre.z}, .look = foam}
        .Build(world);
    Block{.name = "Foam East", .size = westEast, .position = {kPoolMaxX + rim * 0.5f, 0.05f, centre.z}, .look = foam}
        .Build(world);

    GameObject& points = world.CreateGameObject("Respawn Points");
    Object(world, "Respawn South", {centre.x, 0.0f, kPoolMinZ - 8.0f}, 180.0f, &points);
    Object(world, "Respawn North", {centre.x, 0.0f, kPoolMaxZ + 8.0f}, 0.0f, &points);
    Object(world, "Respawn West", {kPoolMinX - 8.0f, 0.0f, centre.z}, 270.0f, &points);
    Object(world, "Respawn East", {kPoolMaxX + 8.0f, 0.0f, centre.z}, 90.0f, &points);
    layout.respawnPoints = &points;
}

// Each dome is a sphere half sunk into the floor: the car meets its upper
// half and is thrown back.
void ArenaBuilder::BuildDomes(eng::World& world, ArenaLayout& layout) {
    struct Site {
        Vector3 at;
        float radius;
    };
    const Site sites[] = {{{60.0f, 0.0f, -70.0f}, 7.0f}, {{-50.0f, 0.0f, 20.0f}, 6.0f}, {{90.0f, 0.0f, 105.0f}, 8.0f}};
    auto look = Paint{.name = "Dome Glow",
                      .color = {0.45f, 0.7f, 1.0f, 0.38f},
                      .roughness = 0.4f,
                      .emission = {0.2f, 0.45f, 1.1f},
                      .blend = eng::BlendMode::Transparent,
                      .doubleSided = true}
                    .Make();
    for (const Site& s : sites) {
        GameObject& dome = Object(world, "Domo", s.at);
        ContactTags::Set(dome, ContactTag::Domo);
        dome.AddComponent<eng::SphereCollider>(s.radius);
        dome.AddComponent<eng::MeshRenderer>(MeshBuilder::Dome(s.radius, 32, 10), look);
        layout.domes.push_back(&dome);
    }
}

// 177 coins in seven fields, all under one container.
void ArenaBuilder::BuildCoinFields(eng::World& world, ArenaLayout& layout) {
    GameObject& container = world.CreateGameObject("SoftCurrency Container");
    ContactTags::SetLayer(container, ContactLayer::Pickup);
    container.AddComponent<PickupSpinner>();
    const float y = kCoinHeight;
    // The main straight, from just ahead of the spawn to the first ramp.
    for (int i = 0; i < 25; ++i)
        Coin(container, {0.0f, y, kStraightFirstCoinZ + static_cast<float>(i) * kStraightCoinSpacing});
    // An arc over the first ramp's jump.
    for (int i = 0; i < 10; ++i) {
        const float t = static_cast<float>(i) / 9.0f;
        Coin(container, {0.0f, 3.5f + 4.0f * t * (1.0f - t) * 3.0f, -2.0f + t * 26.0f});
    }
    // A square field west of the straight.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            Coin(container, {-60.0f + static_cast<float>(i) * 5.0f, y, -80.0f + static_cast<float>(j) * 5.0f});
    // A ring around the first dome.
    for (int i = 0; i < 24; ++i)
        Coin(container, OnCircle({60.0f, 0.0f, -70.0f}, 13.0f, static_cast<float>(i) * 15.0f, y));
    // A slalom across the south-east.
    for (int i = 0; i < 30; ++i) {
        const float fi = static_cast<float>(i);
        Coin(container, {25.0f + fi * 3.0f, y, -118.0f + 8.0f * std::sin(fi * 0.5f)});
    }
    // High on the wall ride, for cars that keep to the wall.
    for (int i = 0; i < 20; ++i) {
        const float fi = static_cast<float>(i);
        Coin(container, {133.8f, 12.0f + 2.0f * std::sin(fi * 0.6f), -45.0f + fi * 4.7f});
    }
    // A big loop around the centre for laps.
    for (int i = 0; i < 32; ++i)
        Coin(container, OnCircle({0.0f, 0.0f, 60.0f}, 40.0f, static_cast<float>(i) * 11.25f, y));
    layout.coinContainer = &container;
}

// More places than the largest allowance of nine, spread so that a visit
// sends the player all over the arena.
void ArenaBuilder::PlaceHardCurrencySpawns(ArenaLayout& layout) {
    layout.hardCurrencySpawns = {
        {0.0f, 1.2f, 40.0f},    {-120.0f, 1.2f, -120.0f}, {120.0f, 1.2f, -130.0f}, {-130.0f, 1.2f, 130.0f},
        {130.0f, 1.2f, 130.0f}, {60.0f, 1.2f, -52.0f},    {-50.0f, 1.2f, 35.0f},   {-90.0f, 1.2f, 105.0f},
        {133.8f, 14.0f, 50.0f}, {70.0f, 4.5f, 20.0f},     {-30.0f, 1.2f, -60.0f},  {40.0f, 1.2f, 90.0f},
    };
}

// In the order they are handed out, over and over: the first two up the
// main straight, where a new player drives anyway, then open ground away
// from the gems, the pads and the pool in every quarter of the arena, each
// a drive of its own from the last.
void ArenaBuilder::PlaceCarPartSpawns(ArenaLayout& layout) {
    layout.carPartSpawns = {
        {0.0f, 1.2f, -112.0f},  {0.0f, 1.2f, -72.0f},   {-115.0f, 1.2f, -55.0f}, {25.0f, 1.2f, 125.0f},
        {95.0f, 1.2f, -110.0f}, {-30.0f, 1.2f, 100.0f}, {100.0f, 1.2f, -25.0f},  {-135.0f, 1.2f, -135.0f},
    };
}

// The destruction pad lies where the main straight's jump lands, so a new
// player meets the first minigame without looking for it; its boxes line
// up ahead, inside the big coin loop. The others lie in open ground, each
// a straight drive from the spawn, with room for its course: the dry pad
// east with its mesas north of it, the obstacles pad east of the straight
// with its course winding toward the quarter-pipe, the race pad south of
// the kicker with its rings up the west side.
void ArenaBuilder::PlaceEntryPointSites(ArenaLayout& layout) {
    layout.entryPointSites = {Vector3{0.0f, 0.0f, 45.0f}, Vector3{95.0f, 0.0f, 40.0f}, Vector3{40.0f, 0.0f, -30.0f},
                              Vector3{-70.0f, 0.0f, -110.0f}};
}
