#include "game/scenes/ArenaScenery.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/ArenaBuilder.h"
#include "game/scenes/MinigameTemplates.h"
#include "game/scenes/Paint.h"

using eng::Color;
using eng::MeshBuilder;
using eng::Vector3;

namespace {

constexpr float kHalf = ArenaBuilder::kHalfSize;
constexpr float kWallTop = 4.0f;

struct Looks {
    eng::MaterialPtr asphalt = Paint{.name = "Asphalt", .color = {0.4f, 0.41f, 0.44f}, .roughness = 0.95f}.Make();
    eng::MaterialPtr worn =
        Paint{.name = "Worn Concrete", .color = {0.66f, 0.64f, 0.6f}, .roughness = 0.95f, .tileSize = 3.0f}.Make();
    eng::MaterialPtr grass = Paint{.name = "Grass", .color = {0.3f, 0.52f, 0.22f}, .roughness = 1.0f}.Make();
    eng::MaterialPtr paint = Paint{.name = "Line Paint", .color = {0.96f, 0.96f, 0.92f}, .roughness = 0.6f}.Make();
    eng::MaterialPtr metal =
        Paint{.name = "Fence Metal", .color = {0.55f, 0.58f, 0.62f}, .metallic = 0.6f, .roughness = 0.4f}.Make();
    eng::MaterialPtr stand = Paint{.name = "Stand Concrete", .color = {0.72f, 0.7f, 0.68f}, .roughness = 0.9f}.Make();
    eng::MaterialPtr seatsBlue = Paint{.name = "Seats Blue", .color = {0.15f, 0.35f, 0.8f}, .roughness = 0.6f}.Make();
    eng::MaterialPtr seatsOrange =
        Paint{.name = "Seats Orange", .color = {0.95f, 0.45f, 0.12f}, .roughness = 0.6f}.Make();
    eng::MaterialPtr crowd = Paint{.name = "Crowd", .color = {0.85f, 0.8f, 0.7f}, .roughness = 0.8f}.Make();
    eng::MaterialPtr lamp =
        Paint{.name = "Floodlight", .color = {1.0f, 0.97f, 0.85f}, .emission = {3.0f, 2.8f, 2.2f}, .lit = false}.Make();
    eng::MaterialPtr bannerRed =
        Paint{.name = "Banner Red", .color = {0.9f, 0.15f, 0.2f}, .emission = {0.35f, 0.04f, 0.05f}}.Make();
    eng::MaterialPtr bannerYellow =
        Paint{.name = "Banner Yellow", .color = {1.0f, 0.8f, 0.15f}, .emission = {0.35f, 0.25f, 0.02f}}.Make();
    eng::MaterialPtr bannerBlue =
        Paint{.name = "Banner Blue", .color = {0.1f, 0.5f, 0.95f}, .emission = {0.03f, 0.15f, 0.4f}}.Make();
    eng::MaterialPtr screen =
        Paint{.name = "Big Screen", .color = {0.1f, 0.3f, 0.6f}, .emission = {0.4f, 0.9f, 1.6f}, .lit = false}.Make();
    eng::MaterialPtr white = Paint{.name = "Landmark White", .color = {0.92f, 0.92f, 0.9f}, .roughness = 0.5f}.Make();
    eng::MaterialPtr beacon =
        Paint{.name = "Beacon Red", .color = {1.0f, 0.2f, 0.1f}, .emission = {4.0f, 0.6f, 0.3f}, .lit = false}.Make();
    // The horizon is seen through the fog alone: flat colours, without the
    // lit shader's cost over so many pixels.
    eng::MaterialPtr land = Paint{.name = "Land", .color = {0.38f, 0.46f, 0.28f}, .lit = false}.Make();
    eng::MaterialPtr hills = Paint{.name = "Hills", .color = {0.32f, 0.42f, 0.3f}, .lit = false}.Make();
    eng::MaterialPtr farHills = Paint{.name = "Far Hills", .color = {0.42f, 0.5f, 0.58f}, .lit = false}.Make();
};

const Looks& Look() {
    static const Looks looks;
    return looks;
}

// Shapes gathered by look and drawn as one mesh per look: a stand of a
// hundred seats and people costs a handful of draws.
class Batch {
public:
    void Add(const eng::MeshPtr& shape, const eng::MaterialPtr& look, Vector3 at, Vector3 euler = {},
             Vector3 scale = {1.0f, 1.0f, 1.0f}) {
        Part& part = parts_[look.get()];
        if (!part.mesh) part = {look, std::make_shared<eng::Mesh>()};
        part.mesh->Append(*shape, eng::Matrix4x4::TRS(at, eng::Quaternion::Euler(euler), scale));
    }
    void Box(const eng::MaterialPtr& look, Vector3 at, Vector3 size, float yaw = 0.0f) {
        static const eng::MeshPtr unit = MeshBuilder::Box({1.0f, 1.0f, 1.0f});
        Add(unit, look, at, {0.0f, yaw, 0.0f}, size);
    }
    // A flat face up, `sizeX` by `sizeZ` before `yaw`, centred on `at`: a
    // layer of the ground shows its top alone, so it is drawn as nothing else.
    void Flat(const eng::MaterialPtr& look, Vector3 at, float sizeX, float sizeZ, float yaw = 0.0f) {
        static const eng::MeshPtr unit = MeshBuilder::Plane(1.0f);
        Add(unit, look, at, {0.0f, yaw, 0.0f}, {sizeX, 1.0f, sizeZ});
    }
    // `drawOrders` gives a look its renderer's draw order (0 when not listed).
    void Emit(eng::World& world, const std::string& name, bool castShadows,
              const std::map<const eng::Material*, int>& drawOrders = {}) const {
        eng::GameObject& group = world.CreateGameObject(name);
        for (const auto& [key, part] : parts_) {
            eng::GameObject& piece = world.CreateGameObject(name + " " + part.look->name());
            piece.transform().SetParent(&group.transform(), false);
            auto& renderer = piece.AddComponent<eng::MeshRenderer>(part.mesh, part.look);
            renderer.castShadows = castShadows;
            if (auto order = drawOrders.find(key); order != drawOrders.end()) renderer.drawOrder = order->second;
        }
    }

private:
    struct Part {
        eng::MaterialPtr look;
        std::shared_ptr<eng::Mesh> mesh;
    };
    std::map<const eng::Material*, Part> parts_;
};

// A flat piece of ground laid on the floor; `lift` keeps overlapping zones
// in a fixed order without fighting for the same depth.
void Patch(Batch& b, const eng::MaterialPtr& look, float minX, float maxX, float minZ, float maxZ, float lift) {
    b.Flat(look, {(minX + maxX) * 0.5f, lift, (minZ + maxZ) * 0.5f}, maxX - minX, maxZ - minZ);
}

// A ring of `segments` straight pieces of `width` around `centre`.
void Ring(Batch& b, const eng::MaterialPtr& look, Vector3 centre, float radius, float width, int segments, float lift) {
    const float step = 360.0f / static_cast<float>(segments);
    const float length = 2.0f * radius * std::tan(step * 0.5f * eng::Mathf::Deg2Rad) + 0.05f;
    for (int i = 0; i < segments; ++i) {
        const float a = (static_cast<float>(i) + 0.5f) * step;
        const float rad = a * eng::Mathf::Deg2Rad;
        b.Flat(look, {centre.x + radius * std::sin(rad), lift, centre.z + radius * std::cos(rad)}, length, width, a);
    }
}

// One side of the stadium, built along +x at the north wall and turned
// into place by `yaw` about the centre.
void StandSide(eng::World& world, const std::string& name, float yaw, int side) {
    const Looks& l = Look();
    Batch b;
    const float length = 2.0f * kHalf - 30.0f;
    const auto place = [yaw](Vector3 p) {
        const float rad = yaw * eng::Mathf::Deg2Rad;
        return Vector3{p.x * std::cos(rad) + p.z * std::sin(rad), p.y, -p.x * std::sin(rad) + p.z * std::cos(rad)};
    };
    const auto box = [&](const eng::MaterialPtr& look, Vector3 at, Vector3 size) { b.Box(look, place(at), size, yaw); };
    // The fence on the wall: posts every 6 m and two rails.
    const float fenceZ = kHalf + 0.8f;
    for (float x = -kHalf; x <= kHalf; x += 6.0f) box(l.metal, {x, kWallTop + 1.5f, fenceZ}, {0.15f, 3.0f, 0.15f});
    for (float y : {kWallTop + 1.4f, kWallTop + 2.9f}) box(l.metal, {0.0f, y, fenceZ}, {2.0f * kHalf, 0.1f, 0.1f});
    // Banners on the wall's inner face, three colours in turn.
    const eng::MaterialPtr banners[] = {l.bannerRed, l.bannerYellow, l.bannerBlue};
    int n = side;
    for (float x = -kHalf + 15.0f; x < kHalf - 10.0f; x += 22.0f)
        box(banners[n++ % 3], {x, 2.2f, kHalf - 0.03f}, {9.0f, 2.0f, 0.05f});
    // Six rows of seats climbing away from the wall, a crowd scattered on
    // them, and a back wall.
    for (int row = 0; row < 6; ++row) {
        const float z = kHalf + 4.0f + static_cast<float>(row) * 3.0f;
        const float top = kWallTop + 1.0f + static_cast<float>(row) * 2.0f;
        box(l.stand, {0.0f, top * 0.5f, z}, {length, top, 3.0f});
        box(row % 2 ? l.seatsOrange : l.seatsBlue, {0.0f, top + 0.3f, z - 0.6f}, {length, 0.6f, 1.2f});
        for (int i = 0; i < 24; ++i) {
            const float x =
                -length * 0.5f + 4.0f + std::fmod(static_cast<float>(i * 37 + row * 53 + side * 11), length - 8.0f);
            box(l.crowd, {x, top + 1.0f, z - 0.3f}, {0.7f, 1.0f, 0.5f});
        }
    }
    box(l.stand, {0.0f, 9.5f, kHalf + 22.5f}, {length, 19.0f, 1.0f});
    // Light masts at the stand's ends, their lamp banks facing the floor.
    for (float x : {-length * 0.5f - 6.0f, length * 0.5f + 6.0f}) {
        box(l.metal, {x, 15.0f, kHalf + 8.0f}, {0.8f, 30.0f, 0.8f});
        box(l.lamp, {x, 30.5f, kHalf + 7.5f}, {5.0f, 2.2f, 0.6f});
    }
    b.Emit(world, name, false);
}

}  // namespace

void ArenaScenery::Build(eng::World& world, const ArenaLayout& layout) {
    BuildGround(world, layout);
    BuildStadium(world);
    BuildLandmarks(world);
    BuildHorizon(world);
    BuildPadBeacons(world, layout);
}

void ArenaScenery::BuildGround(eng::World& world, const ArenaLayout& layout) {
    const Looks& l = Look();
    Batch b;
    // Grass along the walls, under everything else.
    const float edge = kHalf - 8.0f;
    Patch(b, l.grass, -kHalf, kHalf, edge, kHalf, 0.006f);
    Patch(b, l.grass, -kHalf, kHalf, -kHalf, -edge, 0.006f);
    Patch(b, l.grass, -kHalf, -edge, -edge, edge, 0.006f);
    Patch(b, l.grass, edge, kHalf, -edge, edge, 0.006f);
    // Worn concrete: a yard in the south-west and a square under each pad.
    Patch(b, l.worn, -120.0f, -25.0f, -140.0f, -60.0f, 0.008f);
    for (const Vector3& pad : layout.entryPointSites)
        Patch(b, l.worn, pad.x - 13.0f, pad.x + 13.0f, pad.z - 13.0f, pad.z + 13.0f, 0.012f);
    // Asphalt: the main straight and the lap ring around the centre.
    Patch(b, l.asphalt, -12.0f, 12.0f, -edge, edge, 0.01f);
    Ring(b, l.asphalt, {0.0f, 0.0f, 60.0f}, 40.0f, 9.0f, 48, 0.01f);
    // Painted circles: the lap ring's edges and a ring round each pad.
    for (float r : {35.3f, 44.7f}) Ring(b, l.paint, {0.0f, 0.0f, 60.0f}, r, 0.3f, 64, 0.016f);
    for (const Vector3& pad : layout.entryPointSites) Ring(b, l.paint, pad, 11.0f, 0.35f, 40, 0.016f);
    // The zones cover most of the picture's lower half: drawn after what
    // stands on them and from the top layer down to the floor, each ground
    // pixel is shaded once instead of once per layer under it.
    static_assert(kFloorDrawOrder > 4, "the floor draws after every zone");
    b.Emit(world, "Arena Ground", false,
           {{l.paint.get(), 1}, {l.worn.get(), 2}, {l.asphalt.get(), 3}, {l.grass.get(), 4}});
}

void ArenaScenery::BuildStadium(eng::World& world) {
    StandSide(world, "Stand North", 0.0f, 0);
    StandSide(world, "Stand East", 90.0f, 1);
    StandSide(world, "Stand South", 180.0f, 2);
    StandSide(world, "Stand West", 270.0f, 3);
}

void ArenaScenery::BuildLandmarks(eng::World& world) {
    const Looks& l = Look();
    Batch b;
    // North: a big screen above the stand.
    b.Box(l.metal, {-18.0f, 14.0f, kHalf + 26.0f}, {1.2f, 28.0f, 1.2f});
    b.Box(l.metal, {18.0f, 14.0f, kHalf + 26.0f}, {1.2f, 28.0f, 1.2f});
    b.Box(l.screen, {0.0f, 30.0f, kHalf + 25.5f}, {42.0f, 14.0f, 0.8f});
    // North-west: a water tower on four legs.
    const Vector3 tower{-kHalf - 30.0f, 0.0f, kHalf + 30.0f};
    for (float dx : {-4.0f, 4.0f})
        for (float dz : {-4.0f, 4.0f}) b.Box(l.metal, {tower.x + dx, 12.0f, tower.z + dz}, {0.6f, 24.0f, 0.6f});
    b.Add(MeshBuilder::Cylinder(7.0f, 9.0f, 16), l.white, {tower.x, 28.5f, tower.z});
    b.Add(MeshBuilder::Cylinder(1.0f, 3.0f, 8), l.bannerRed, {tower.x, 34.5f, tower.z});
    // East: a radio mast with a red light on top, behind the wall ride.
    const Vector3 mast{kHalf + 40.0f, 0.0f, -20.0f};
    b.Add(MeshBuilder::Cylinder(1.2f, 70.0f, 6), l.white, {mast.x, 35.0f, mast.z});
    b.Box(l.beacon, {mast.x, 71.0f, mast.z}, {2.0f, 2.0f, 2.0f});
    // South-west: a wind turbine, its blades standing still.
    const Vector3 turbine{-kHalf - 45.0f, 0.0f, -kHalf - 35.0f};
    b.Add(MeshBuilder::Cylinder(1.5f, 55.0f, 10), l.white, {turbine.x, 27.5f, turbine.z});
    b.Box(l.white, {turbine.x, 55.5f, turbine.z + 1.0f}, {3.0f, 3.0f, 6.0f});
    for (float a : {0.0f, 120.0f, 240.0f})
        b.Add(MeshBuilder::Box({1.6f, 24.0f, 0.4f}), l.white, {turbine.x, 55.5f, turbine.z - 2.2f}, {0.0f, 0.0f, a},
              {1.0f, 1.0f, 1.0f});
    b.Emit(world, "Landmarks", false);
}

// Land out to the far plane and two rings of hills, the nearer greener;
// the fog melts them into the sky's warm horizon.
void ArenaScenery::BuildHorizon(eng::World& world) {
    const Looks& l = Look();
    Batch b;
    // Four slabs round the arena rather than one plane under it, so that no
    // pixel of the floor is shaded twice.
    constexpr float kReach = 700.0f, kInner = kHalf + 2.0f;
    Patch(b, l.land, -kReach, kReach, kInner, kReach, 0.01f);
    Patch(b, l.land, -kReach, kReach, -kReach, -kInner, 0.01f);
    Patch(b, l.land, -kReach, -kInner, -kInner, kInner, 0.01f);
    Patch(b, l.land, kInner, kReach, -kInner, kInner, 0.01f);
    const eng::MeshPtr hill = MeshBuilder::Sphere(1.0f, 10, 5);
    for (int i = 0; i < 22; ++i) {
        const float a = static_cast<float>(i) * (360.0f / 22.0f) * eng::Mathf::Deg2Rad;
        const float wobble = std::sin(static_cast<float>(i) * 2.3f);
        const float r = 330.0f + 30.0f * wobble;
        b.Add(hill, l.hills, {r * std::sin(a), -8.0f, r * std::cos(a)}, {0.0f, static_cast<float>(i) * 37.0f, 0.0f},
              {70.0f + 25.0f * wobble, 30.0f + 14.0f * std::cos(static_cast<float>(i)), 45.0f});
    }
    for (int i = 0; i < 14; ++i) {
        const float a = (static_cast<float>(i) + 0.5f) * (360.0f / 14.0f) * eng::Mathf::Deg2Rad;
        const float r = 480.0f;
        b.Add(hill, l.farHills, {r * std::sin(a), -10.0f, r * std::cos(a)}, {0.0f, static_cast<float>(i) * 53.0f, 0.0f},
              {120.0f, 70.0f + 20.0f * std::sin(static_cast<float>(i) * 1.7f), 60.0f});
    }
    b.Emit(world, "Horizon", false);
}

void ArenaScenery::BuildPadBeacons(eng::World& world, const ArenaLayout& layout) {
    const eng::MeshPtr column = MeshBuilder::Cylinder(1.6f, 60.0f, 12);
    eng::GameObject& beacons = world.CreateGameObject("Pad Beacons");
    for (std::size_t type = 0; type < layout.entryPointSites.size(); ++type) {
        const Color c = MinigameTemplates::TypeColour(static_cast<int>(type));
        const eng::MaterialPtr glow = Paint{.name = "Pad Beacon " + std::to_string(type),
                                            .color = c.WithAlpha(0.22f),
                                            .blend = eng::BlendMode::Additive,
                                            .lit = false}
                                          .Make();
        eng::GameObject& beacon = world.CreateGameObject("Pad Beacon");
        beacon.transform().SetParent(&beacons.transform(), false);
        beacon.transform().SetLocalPosition(layout.entryPointSites[type] + Vector3{0.0f, 30.0f, 0.0f});
        beacon.AddComponent<eng::MeshRenderer>(column, glow).castShadows = false;
    }
}
