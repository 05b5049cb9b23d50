/*
 * Lays out a display scene in code: light, camera, a stretch of arena, a car with a burning
 * rocket, sparks and a sample panel. Part places the 3D pieces and Widget the interface ones, both
 * by values relative to a parent. The order in Build matters for the panel, which looks up the
 * camera's Bloom and ties a slider to it, so the camera has to be there first. The coin count and
 * the nitrous bar show fixed sample values.
 */
#include "game/scenes/ShowcaseScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/scenes/Paint.h"
#include "game/state/ContactTags.h"

using eng::Color;
using eng::GameObject;
using eng::MeshBuilder;
using eng::Vector2;
using eng::Vector3;

namespace {

// Emission is given apart from the colour and may exceed 1: the lamps and the ring peak between
// 2.4 and 3.4, well over the bloom threshold of 0.95 set in BuildCamera, which is what makes them
// glow.
eng::MaterialPtr Glow(const std::string& name, Color color, Color emission) {
    return Paint{.name = name, .color = color, .roughness = 0.5f, .emission = emission}.Make();
}

// Makes one named object, without a parent when that is null. Position, angles and scale are
// local, so under a parent they are measured from it. Without a mesh the object gets no renderer
// and the material is ignored; the car's root and the flame use this as bare anchors for children
// and effects.
GameObject& Part(eng::World& world, GameObject* parent, const std::string& name, eng::MeshPtr mesh,
                 eng::MaterialPtr material, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
    GameObject& go = world.CreateGameObject(name);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    if (mesh) go.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

void BuildLighting(eng::World& world) {
    GameObject& env = world.CreateGameObject("Environment");
    env.AddComponent<eng::Environment>();
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({42.0f, 150.0f, 0.0f});
    eng::Light& light = sun.AddComponent<eng::Light>();
    light.color = {1.0f, 0.93f, 0.8f, 1.0f};
    light.intensity = 1.1f;
    // Takes in the props: the dome, the farthest of them, stands about 38 from the camera, and its
    // far side about 44.
    light.shadowDistance = 50.0f;
}

void BuildCamera(eng::World& world) {
    GameObject& cam = world.CreateGameObject("Main Camera");
    ContactTags::Set(cam, ContactTag::MainCamera);
    cam.transform().SetPosition({4.6f, 2.1f, -5.4f});
    cam.transform().LookAt({0.2f, 0.8f, 1.8f});
    eng::Camera& camera = cam.AddComponent<eng::Camera>();
    camera.fieldOfView = 55.0f;
    eng::Bloom& bloom = cam.AddComponent<eng::Bloom>();
    bloom.SetThreshold(0.95f);
    // The panel's GLOW slider starts at this value and overwrites it when moved.
    bloom.SetIntensity(0.9f);
    bloom.SetRadius(3.5f);
    bloom.SetSoftKnee(0.6f);
}

void BuildArena(eng::World& world) {
    auto floor = Paint{.name = "Floor", .color = {0.52f, 0.55f, 0.6f}, .roughness = 0.85f, .tileSize = 4.0f}.Make();
    // The box is 0.2 thick and centred at y -0.1, which puts its top at 0. The other heights in
    // the scene count from there, so moving the floor would leave the props floating or sunk.
    Part(world, nullptr, "Floor", MeshBuilder::Box({240.0f, 0.2f, 240.0f}), floor, {0.0f, -0.1f, 0.0f});

    auto lane = Paint{.name = "Lane Paint", .color = {0.98f, 0.98f, 0.95f}, .roughness = 0.6f}.Make();
    auto centre = Paint{.name = "Centre Paint", .color = {1.0f, 0.78f, 0.15f}, .roughness = 0.6f}.Make();
    auto dash = MeshBuilder::Box({0.22f, 0.02f, 2.5f});
    // Sixteen pairs, centred from z -20 to z 55 in steps of 5; a dash is 2.5 long, so the gaps are
    // as long as the dashes. The solid lines below run a little further, from z -25 to 65.
    for (int i = -4; i < 12; ++i) {
        const float z = static_cast<float>(i) * 5.0f;
        // Raised by half its thickness so that the paint lies on the floor; level with it, the two
        // surfaces would flicker.
        Part(world, nullptr, "Lane Dash", dash, lane, {-4.0f, 0.01f, z});
        Part(world, nullptr, "Lane Dash", dash, lane, {4.0f, 0.01f, z});
    }
    Part(world, nullptr, "Centre Line", MeshBuilder::Box({0.3f, 0.02f, 90.0f}), centre, {0.0f, 0.01f, 20.0f});
    Part(world, nullptr, "Edge Line", MeshBuilder::Box({0.3f, 0.02f, 90.0f}), lane, {-8.0f, 0.01f, 20.0f});
    Part(world, nullptr, "Edge Line", MeshBuilder::Box({0.3f, 0.02f, 90.0f}), lane, {8.0f, 0.01f, 20.0f});

    auto ramp = Paint{.name = "Ramp", .color = {0.96f, 0.45f, 0.18f}, .roughness = 0.7f}.Make();
    auto concrete = Paint{.name = "Concrete", .color = {0.62f, 0.6f, 0.58f}, .roughness = 0.9f}.Make();
    auto teal = Paint{.name = "Wall Paint", .color = {0.16f, 0.62f, 0.68f}, .roughness = 0.75f}.Make();
    Part(world, nullptr, "Ramp", MeshBuilder::Wedge(4.0f, 1.4f, 6.0f), ramp, {-5.5f, 0.0f, 7.0f});
    Part(world, nullptr, "Ramp Base", MeshBuilder::BevelledBox({4.4f, 0.3f, 1.2f}, 0.08f), concrete,
         {-5.5f, 0.15f, 10.6f});
    // Boxes are placed by their centre, so y is half the height: 1.0 for this wall, 2.0 high, and
    // 0.6 for the 1.2 cubes below.
    Part(world, nullptr, "Wall", MeshBuilder::BevelledBox({12.0f, 2.0f, 1.0f}, 0.15f), teal, {2.0f, 1.0f, 20.0f});
    Part(world, nullptr, "Block", MeshBuilder::BevelledBox({2.0f, 2.0f, 2.0f}, 0.15f), concrete, {9.0f, 1.0f, 12.0f},
         {0.0f, 20.0f, 0.0f});

    // One colour per box, so the loop's 4 must match this list. The boxes stand at x 5, 6.5, 8 and
    // 9.5, turned by 0, 15, 30 and 45 degrees.
    const Color boxColors[] = {{0.95f, 0.95f, 0.97f}, {0.2f, 0.45f, 0.95f}, {0.25f, 0.8f, 0.35f}, {0.92f, 0.2f, 0.2f}};
    auto cube = MeshBuilder::BevelledBox({1.2f, 1.2f, 1.2f}, 0.08f);
    for (int i = 0; i < 4; ++i) {
        auto box = Paint{.name = "Box", .color = boxColors[i], .roughness = 0.5f}.Make();
        Part(world, nullptr, "Minigame Box", cube, box, {5.0f + static_cast<float>(i) * 1.5f, 0.6f, 16.0f},
             {0.0f, static_cast<float>(i) * 15.0f, 0.0f});
    }

    auto gold = Paint{.name = "Coin",
                      .color = {1.0f, 0.78f, 0.22f},
                      .metallic = 1.0f,
                      .roughness = 0.3f,
                      .emission = {0.25f, 0.16f, 0.02f}}
                    .Make();
    auto coin = MeshBuilder::Cylinder(0.45f, 0.1f, 20);
    // Five coins from z 4 to z 12, two apart. The quarter turn about z lays the cylinder's axis
    // level, so that a coin stands on its edge.
    for (int i = 0; i < 5; ++i)
        Part(world, nullptr, "Coin", coin, gold, {-2.2f, 0.8f, 4.0f + static_cast<float>(i) * 2.0f},
             {0.0f, 0.0f, 90.0f});

    // Drawn from both sides because it is see-through: otherwise the inside of the far wall would
    // be missing behind the near one.
    auto dome = Paint{.name = "Dome",
                      .color = {0.45f, 0.65f, 1.0f, 0.35f},
                      .roughness = 0.5f,
                      .emission = {0.15f, 0.3f, 0.75f},
                      .blend = eng::BlendMode::Transparent,
                      .doubleSided = true}
                    .Make();
    Part(world, nullptr, "Domo", MeshBuilder::Dome(6.0f, 32, 10), dome, {-16.0f, 0.0f, 26.0f});

    auto ring = Glow("Ring", {0.3f, 0.85f, 1.0f}, {0.6f, 2.8f, 3.4f});
    Part(world, nullptr, "Ring", MeshBuilder::Torus(2.4f, 0.22f, 48, 12), ring, {1.5f, 3.0f, 11.0f});
}

// A narrow jet along the object's own +z. A particle flies at most 3.2 (8.0 a second for 0.4 s)
// while it shrinks to a quarter and fades to a transparent red. The system is returned so that a
// caller can adjust it afterwards, as BuildCar does for the hot core.
eng::ParticleSystem& Flame(GameObject& go) {
    eng::ParticleSystem& ps = go.AddComponent<eng::ParticleSystem>();
    ps.main.startLifetime = {0.25f, 0.4f};
    ps.main.startSpeed = {6.0f, 8.0f};
    ps.main.startSize = {0.35f, 0.5f};
    ps.main.startColor = {1.0f, 0.62f, 0.22f, 1.0f};
    ps.emission.rateOverTime = 90.0f;
    ps.shape.angle = 7.0f;
    ps.shape.radius = 0.1f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.start = {1.0f, 1.0f, 1.0f, 1.0f};
    ps.colorOverLifetime.end = {1.0f, 0.3f, 0.1f, 0.0f};
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.start = 1.0f;
    ps.sizeOverLifetime.end = 0.25f;
    return ps;
}

void Sparks(GameObject& go) {
    eng::ParticleSystem& ps = go.AddComponent<eng::ParticleSystem>();
    ps.main.startLifetime = {0.5f, 1.0f};
    ps.main.startSpeed = {4.0f, 8.0f};
    ps.main.startSize = {0.08f, 0.14f};
    ps.main.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
    ps.main.gravityModifier = 1.0f;
    ps.main.simulationSpace = eng::ParticleSystem::Space::World;
    ps.emission.rateOverTime = 40.0f;
    // Thirty at once on top of the steady 40 a second. The second burst comes halfway through the
    // duration of 3 set below, so that in a repeating cycle the bursts are 1.5 s apart throughout.
    ps.emission.bursts = {{0.0f, 30}, {1.5f, 30}};
    ps.main.duration = 3.0f;
    ps.shape.angle = 35.0f;
    ps.shape.radius = 0.05f;
    ps.renderer.velocityScale = 0.05f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.end = {1.0f, 0.4f, 0.1f, 0.0f};
}

// The wheels, lamps and rocket take their places from the same shape that the body and the glass
// are built from, in the car's own space with the nose towards +z. The turn of -28 degrees sits on
// the empty root and carries them all along.
void BuildCar(eng::World& world) {
    eng::VehicleBodyShape shape;
    shape.length = 4.2f;
    shape.width = 1.9f;
    shape.bodyHeight = 0.46f;
    shape.noseHeight = 0.24f;
    shape.tailHeight = 0.42f;
    shape.hoodLength = 1.45f;
    shape.deckLength = 0.55f;
    shape.cabinHeight = 0.44f;
    shape.roofLength = 1.05f;
    shape.roofShift = -0.15f;
    shape.taper = 0.16f;
    shape.spoilerHeight = 0.22f;
    GameObject& car = Part(world, nullptr, "Showcase Car", nullptr, nullptr, {0.0f, 0.0f, 0.0f}, {0.0f, -28.0f, 0.0f});
    auto paint =
        Paint{.name = "Body Paint", .tint = {0.92f, 0.14f, 0.12f}, .metallic = 0.55f, .roughness = 0.32f}.Make();
    Part(world, &car, "Body", MeshBuilder::VehicleBody(shape), paint, {});
    auto glass = Paint{.name = "Glass", .color = {0.05f, 0.07f, 0.1f}, .metallic = 0.2f, .roughness = 0.08f}.Make();
    Part(world, &car, "Glass", MeshBuilder::VehicleGlass(shape), glass, {});

    auto tyre = MeshBuilder::Tyre(0.36f, 0.3f, 18);
    auto rim = MeshBuilder::Rim(0.36f, 0.3f, 18);
    auto rubber = Paint{.name = "Tyre", .color = {0.08f, 0.08f, 0.09f}, .roughness = 0.9f}.Make();
    auto chrome = Paint{.name = "Rim", .color = {0.85f, 0.86f, 0.9f}, .metallic = 0.9f, .roughness = 0.25f}.Make();
    // Half the width less 0.1 and half the length less 0.75 put the wheels at x 0.85 and z 1.35
    // either side of the middle. Their height, 0.36, is the tyre's radius, so they stand on the
    // floor; change one with the other.
    const float wx = shape.width * 0.5f - 0.1f, wz = shape.length * 0.5f - 0.75f;
    const char* names[] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    const Vector3 spots[] = {{-wx, 0.36f, wz}, {wx, 0.36f, wz}, {-wx, 0.36f, -wz}, {wx, 0.36f, -wz}};
    for (int i = 0; i < 4; ++i) {
        const bool left = spots[i].x < 0.0f;
        // The same meshes serve both sides, so the left wheels are turned round to face outwards.
        // The rim has no turn of its own and follows as the tyre's child.
        GameObject& wheel = Part(world, &car, names[i], tyre, rubber, spots[i], {0.0f, left ? 180.0f : 0.0f, 0.0f});
        Part(world, &wheel, "Rim", rim, chrome, {});
    }

    const float rear = -shape.length * 0.5f;
    auto brake = Glow("Brake Light", {0.9f, 0.1f, 0.08f}, {3.0f, 0.25f, 0.15f});
    auto head = Glow("Head Light", {1.0f, 0.97f, 0.85f}, {2.4f, 2.3f, 1.9f});
    auto lamp = MeshBuilder::BevelledBox({0.36f, 0.12f, 0.06f}, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        // The lamps are 0.06 deep. Centred at z -2.105, a brake light stands 0.035 out of the tail
        // at -2.1; a head light, centred at 2.07, ends level with the nose at 2.1.
        Part(world, &car, "Brake Light", lamp, brake, {side * 0.64f, 0.62f, rear - 0.005f});
        Part(world, &car, "Head Light", lamp, head, {side * 0.6f, 0.46f, -rear - 0.03f});
    }
    auto metal = Paint{.name = "Nozzle", .color = {0.25f, 0.26f, 0.28f}, .metallic = 0.9f, .roughness = 0.35f}.Make();
    // Laid along the car, the 0.4 long nozzle spans z -2.35 to -1.95. The flame starts at -2.38,
    // just behind its mouth, and is turned by 180 degrees because it burns along its own +z.
    Part(world, &car, "Rocket Nozzle", MeshBuilder::Cylinder(0.16f, 0.4f, 14), metal, {0.0f, 0.5f, rear - 0.05f},
         {90.0f, 0.0f, 0.0f});
    GameObject& flame =
        Part(world, &car, "Rocket Flame", nullptr, nullptr, {0.0f, 0.5f, rear - 0.28f}, {0.0f, 180.0f, 0.0f});
    Flame(flame);
    // A second flame inside the first: as a child without offset it shares the origin and
    // direction. The settings below must follow the call to Flame, which would overwrite them;
    // they make it paler, shorter-lived and at most 0.26 in size against 0.5.
    GameObject& core = Part(world, &flame, "Core", nullptr, nullptr, {});
    eng::ParticleSystem& inner = Flame(core);
    inner.main.startColor = {1.0f, 0.95f, 0.7f, 1.0f};
    inner.main.startSize = {0.18f, 0.26f};
    inner.main.startLifetime = {0.12f, 0.2f};
}

// A UI element placed by its anchor point inside its parent, in canvas
// units of the 1920x1080 reference layout.
GameObject& Widget(eng::World& world, GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                   Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetParent(&parent.transform(), false);
    // The position runs from the anchor, a fraction of the parent, to the element's pivot, with y
    // upward. Anchor and pivot {0, 1} therefore measure from the top left corner, and rows further
    // down have a more negative y.
    go.AddComponent<eng::RectTransform>().Place(anchor, position, size, pivot);
    return go;
}

eng::Image& Fill(GameObject& go, Color color, eng::Sprite sprite) {
    eng::Image& image = go.AddComponent<eng::Image>();
    image.SetColor(color);
    image.sprite = sprite;
    return image;
}

// The text stretches over its parent, so the widget it is put in decides where it sits and how
// much room it has.
eng::Text& Label(eng::World& world, GameObject& parent, const std::string& text, float size, Color color,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleLeft) {
    GameObject& go = world.CreateGameObject("Label");
    go.transform().SetParent(&parent.transform(), false);
    go.AddComponent<eng::RectTransform>().Stretch();
    eng::Text& label = go.AddComponent<eng::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.SetColor(color);
    label.alignment = alignment;
    return label;
}

// A bar that shows a timed value, as the HUD's are: a dark track and a
// filled image over it.
void Bar(eng::World& world, GameObject& panel, Vector2 at) {
    GameObject& track = Widget(world, panel, "Nitrous Bar", {0.0f, 1.0f}, at, {440.0f, 30.0f}, {0.0f, 1.0f});
    Fill(track, {0.0f, 0.0f, 0.0f, 0.45f}, eng::Sprite::Panel(15.0f));
    GameObject& fill = Widget(world, track, "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {440.0f, 30.0f}, {0.0f, 0.5f});
    eng::Image& bar = Fill(fill, {0.35f, 0.9f, 0.4f, 1.0f}, eng::Sprite::Panel(15.0f));
    // The image keeps its full size and is cut off at the fill amount: 0.72 shows about 317 of the
    // 440 units without squashing the rounded shape.
    bar.type = eng::Image::Type::Filled;
    bar.SetFillAmount(0.72f);
}

// The bloom strength on a slider, live.
void BloomSlider(eng::World& world, GameObject& panel, Vector2 at, eng::Bloom* bloom) {
    GameObject& track = Widget(world, panel, "Bloom Slider", {0.0f, 1.0f}, at, {440.0f, 14.0f}, {0.0f, 1.0f});
    Fill(track, {1.0f, 1.0f, 1.0f, 0.25f}, eng::Sprite::Panel(7.0f));
    // The slider sets the fill's and the handle's anchors from its value;
    // the fill spans them exactly and the handle stands out of the track.
    GameObject& fill = Widget(world, track, "Fill", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    fill.GetComponent<eng::RectTransform>()->Stretch();
    Fill(fill, {1.0f, 0.8f, 0.25f, 1.0f}, eng::Sprite::Panel(7.0f));
    GameObject& handle = Widget(world, track, "Handle", {0.5f, 0.5f}, {}, {36.0f, 22.0f});
    Fill(handle, Color::white(), eng::Sprite::Disc());
    eng::Slider& slider = track.AddComponent<eng::Slider>();
    slider.fillRect = fill.GetComponent<eng::RectTransform>();
    slider.handleRect = handle.GetComponent<eng::RectTransform>();
    slider.SetMaxValue(2.0f);
    // Set before the subscription below, so that placing the handle at the start does not write to
    // the bloom. Without a Bloom the slider starts at 1 and moving it changes nothing.
    slider.SetValueWithoutNotify(bloom ? bloom->intensity() : 1.0f);
    eng::Handle<eng::Bloom> target = bloom;
    slider.onValueChanged.Subscribe([target](float v) {
        if (eng::Bloom* b = target.get()) b->SetIntensity(v);
    });
}

void BuildPanel(eng::World& world) {
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<eng::Canvas>();
    // The rows inside are placed by hand from the top edge: the nitrous bar ends at y -222, the
    // GLOW label at -266 and its slider at -296. The play button is measured from the bottom edge
    // and starts at -306, so another row needs a taller panel.
    GameObject& panel = Widget(world, canvas, "Panel", {0.0f, 1.0f}, {40.0f, -40.0f}, {520.0f, 400.0f}, {0.0f, 1.0f});
    Fill(panel, {0.04f, 0.06f, 0.12f, 0.62f}, eng::Sprite::Panel(26.0f));

    GameObject& title = Widget(world, panel, "Title", {0.0f, 1.0f}, {40.0f, -26.0f}, {440.0f, 56.0f}, {0.0f, 1.0f});
    Label(world, title, "BOOSTFIELD", 46.0f, Color::white());
    GameObject& coins = Widget(world, panel, "Coins", {0.0f, 1.0f}, {40.0f, -96.0f}, {440.0f, 48.0f}, {0.0f, 1.0f});
    Fill(Widget(world, coins, "Coin Icon", {0.0f, 0.5f}, {24.0f, 0.0f}, {46.0f, 46.0f}), {1.0f, 0.8f, 0.2f, 1.0f},
         eng::Sprite::IconOf(eng::Sprite::Icon::Coin));
    GameObject& amount = Widget(world, coins, "Amount", {0.0f, 0.5f}, {64.0f, 0.0f}, {360.0f, 48.0f}, {0.0f, 0.5f});
    Label(world, amount, "12500", 40.0f, {1.0f, 0.82f, 0.25f, 1.0f});

    GameObject& nitro = Widget(world, panel, "Nitrous", {0.0f, 1.0f}, {40.0f, -158.0f}, {440.0f, 30.0f}, {0.0f, 1.0f});
    Label(world, nitro, "NITROUS", 24.0f, {0.85f, 0.9f, 1.0f, 1.0f});
    Bar(world, panel, {40.0f, -192.0f});
    GameObject& glow = Widget(world, panel, "Glow", {0.0f, 1.0f}, {40.0f, -236.0f}, {440.0f, 30.0f}, {0.0f, 1.0f});
    Label(world, glow, "GLOW", 24.0f, {0.85f, 0.9f, 1.0f, 1.0f});
    eng::Bloom* bloom = world.FindFirst<eng::Bloom>();
    BloomSlider(world, panel, {40.0f, -282.0f}, bloom);

    GameObject& play = Widget(world, panel, "PlayButton", {0.5f, 0.0f}, {0.0f, 30.0f}, {440.0f, 64.0f}, {0.5f, 0.0f});
    Fill(play, {0.2f, 0.55f, 1.0f, 1.0f}, eng::Sprite::Panel(20.0f));
    play.AddComponent<eng::Button>();
    Label(world, play, "PLAY", 34.0f, Color::white(), eng::TextAnchor::MiddleCenter);
}

}  // namespace

void ShowcaseScene::Build(eng::World& world) {
    BuildLighting(world);
    BuildCamera(world);
    BuildArena(world);
    BuildCar(world);
    // Placed in world space and not as part of the car. It lies about 2.1 from the car's origin,
    // half the car's length, just above the floor, and has to be moved by hand if the car is.
    GameObject& sparks = Part(world, nullptr, "Sparks", nullptr, nullptr, {1.3f, 0.08f, -1.7f}, {-30.0f, 140.0f, 0.0f});
    Sparks(sparks);
    BuildPanel(world);
}
