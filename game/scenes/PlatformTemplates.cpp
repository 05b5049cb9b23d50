/*
 * Turns an element type into a prefab in two steps. The type picks a size and one of two shared
 * looks, then Block or Ramp builds the meshes and returns a prefab whose setup function adds body,
 * collider and renderers to each new object. Meshes and materials are made outside that function,
 * so instances of one prefab share them and spawning creates only objects and components.
 * Collision sits on the root object, while trims are children for show only.
 */
#include "game/scenes/PlatformTemplates.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace {
using eng::Color;
using eng::Vector3;

constexpr float kTrim = 0.18f;  // height of the glowing edge along an element's top

// The pair of materials an element wears. Copying a Look copies two shared pointers, so the copies
// still point at the same materials.
struct Look {
    eng::MaterialPtr body;
    eng::MaterialPtr trim;
};

eng::MaterialPtr Surface(const char* name, Color colour, float roughness, Color glow) {
    auto m = std::make_shared<eng::Material>(name);
    m->SetColor(colour);
    m->SetFloat("_Roughness", roughness);
    m->SetColor("_EmissionColor", glow);
    return m;
}

// The function-local static is built on the first call and kept, so dry elements share two
// materials; changing one at run time would recolour them all.
const Look& DryLook() {
    static const Look look{Surface("Terracotta", {0.78f, 0.4f, 0.22f}, 0.95f, Color::black()),
                           Surface("Sun Rim", {1.0f, 0.85f, 0.2f}, 0.5f, Color{1.0f, 0.75f, 0.15f} * 0.8f)};
    return look;
}

const Look& ObstacleLook() {
    static const Look look{Surface("Graphite", {0.13f, 0.11f, 0.17f}, 0.55f, Color::black()),
                           Surface("Violet Edge", {0.65f, 0.35f, 1.0f}, 0.3f, Color{0.6f, 0.3f, 1.0f} * 1.5f)};
    return look;
}

// What rises must not fall: an element moves only by its tweens.
void Kinematic(eng::GameObject& o) {
    auto& body = o.AddComponent<eng::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
}

// The parent is set before the position, so `at` is measured from the parent's origin.
eng::GameObject& Child(eng::GameObject& parent, const std::string& name, Vector3 at) {
    eng::GameObject& child = parent.world().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(at);
    return child;
}

// A solid block of `size` standing on the origin, its top edged in glow.
eng::Prefab Block(std::string name, Vector3 size, const Look& look) {
    eng::MeshPtr body = eng::MeshBuilder::BevelledBox(size, 0.15f);
    // The trim is 0.04 wider than the body and so stands out 0.02 on each side; at equal size
    // their side faces would coincide and flicker.
    eng::MeshPtr trim = eng::MeshBuilder::Box({size.x + 0.04f, kTrim, size.z + 0.04f});
    // Capturing by value copies the Look behind the reference as well as the mesh pointers, so the
    // prefab can outlive this call.
    return {std::move(name), [=](eng::GameObject& o) {
                Kinematic(o);
                // Raising the box by half its height puts its underside at the origin: a pillar 5
                // high is centred at 2.5.
                o.AddComponent<eng::BoxCollider>(size).SetCenter({0.0f, size.y * 0.5f, 0.0f});
                Child(o, "Body", {0.0f, size.y * 0.5f, 0.0f}).AddComponent<eng::MeshRenderer>(body, look.body);
                // Half a trim below the top keeps the two tops level: on a block 2 high the trim
                // is centred at 1.91 and spans 1.82 to 2.
                Child(o, "Trim", {0.0f, size.y - kTrim * 0.5f, 0.0f}).AddComponent<eng::MeshRenderer>(trim, look.trim);
            }};
}

// A ramp rising along +z to `height`, collided as the hull of its wedge so
// the wheels roll up a flat face.
eng::Prefab Ramp(std::string name, float width, float height, float length, const Look& look) {
    eng::MeshPtr wedge = eng::MeshBuilder::Wedge(width, height, length);
    std::vector<Vector3> corners;
    for (const eng::MeshVertex& v : wedge->vertices()) corners.push_back(v.position);
    std::vector<int> triangles(wedge->indices().begin(), wedge->indices().end());
    eng::MeshPtr lip = eng::MeshBuilder::Box({width + 0.04f, kTrim, 0.5f});
    return {std::move(name), [=](eng::GameObject& o) {
                Kinematic(o);
                o.AddComponent<eng::MeshCollider>(corners, triangles, true);
                o.AddComponent<eng::MeshRenderer>(wedge, look.body);
                // The lip is 0.5 deep, so a centre 0.25 short of the end brings its far face level
                // with it: for length 8 it spans z 3.5 to 4.
                Child(o, "Trim", {0.0f, height - kTrim * 0.5f, length * 0.5f - 0.25f})
                    .AddComponent<eng::MeshRenderer>(lip, look.trim);
            }};
}
}  // namespace

eng::Prefab PlatformTemplates::DryElement(int type) {
    const Look& look = DryLook();
    switch (type) {
        // Width and height are the mesa's own, so the ramp's top edge meets a mesa's edge without
        // a step or a gap at the sides.
        case kDryRamp: return Ramp("Dry Ramp", kMesaSize, kLift, kRampLength, look);
        case kDryWall: return Block("Dry Wall", {kWallLength, 3.0f, 1.2f}, look);
        case kDryPillar: return Block("Dry Pillar", {2.5f, 5.0f, 2.5f}, look);
        // Covers kMesa and also a number outside the enum, so the caller gets a usable prefab for
        // whatever it passes.
        default: return Block("Dry Mesa", {kMesaSize, kLift, kMesaSize}, look);
    }
}

eng::Prefab PlatformTemplates::ObstacleElement(int type) {
    const Look& look = ObstacleLook();
    switch (type) {
        case kObstacleRamp: return Ramp("Obstacle Ramp", 6.0f, 1.6f, 7.0f, look);
        case kObstaclePillar: return Block("Obstacle Pillar", {2.0f, 4.5f, 2.0f}, look);
        case kObstacleBlock: return Block("Obstacle Block", {6.0f, 1.0f, 3.0f}, look);
        default: return Block("Obstacle Barrier", {kBarrierLength, 2.5f, 1.2f}, look);
    }
}
