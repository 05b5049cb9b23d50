/*
 * Turns a table of five car descriptions into prefabs. Car picks a row, makes its two paint
 * materials and hands a CarFrame to CarTemplates::RocketCar, which builds the physics and the
 * wheel pivots first and then calls the frame's look function. That function adds the visible
 * body, the lamps, the wheels and the list of paintable materials. Measurements come from the
 * row's body shape, so the art, the collision shell and the rocket anchors move together when a
 * number in the table changes.
 */
#include "game/scenes/CarModels.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/PaintMaterials.h"
#include "game/scenes/CarParts.h"
#include "game/scenes/CarTemplates.h"
#include "game/scenes/Paint.h"
#include "game/scenes/WheelModels.h"
#include "game/vehicle/ControlLuces.h"

using eng::Color;
using eng::GameObject;
using eng::MeshBuilder;
using eng::Vector3;

namespace {

// What sets one car apart: its body, its wheels and its extra parts.
struct Model {
    // Serves both as the prefab's name and as the name DisplayName returns.
    const char* name;
    eng::VehicleBodyShape body;
    float wheelRadius, halfTrack, frontAxle, rearAxle;
    // Must be a valid index into WheelModels::All(), as AddWheels uses it unchecked.
    int wheel;  // the wheel model it comes with
    bool rollCage, bed, hoodScoop, sidePipes, stripes;
};

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. A row's position is the car's index. The rows are initialised by position, so a
// field added to Model or moved within it must be matched in each row, or later values land in the
// wrong fields.
const std::array<Model, CarModels::kCount>& Models() {
    // length, width, clearance, bodyHeight, noseHeight, tailHeight, hoodLength,
    // deckLength, cabinHeight, roofLength, roofShift, taper, spoilerHeight
    static const std::array<Model, CarModels::kCount> models{{
        {"Hatch",
         {3.7f, 1.75f, 0.28f, 0.55f, 0.32f, 0.55f, 1.0f, 0.12f, 0.58f, 1.55f, -0.4f, 0.1f, 0.0f},
         0.34f,
         0.8f,
         1.2f,
         -1.2f,
         0,
         false,
         false,
         false,
         false,
         false},
        {"Coupe",
         {4.4f, 1.95f, 0.2f, 0.45f, 0.2f, 0.4f, 1.75f, 0.75f, 0.36f, 0.9f, -0.15f, 0.16f, 0.28f},
         0.36f,
         0.9f,
         1.5f,
         -1.4f,
         2,
         false,
         false,
         false,
         false,
         false},
        {"Buggy",
         {3.4f, 1.8f, 0.52f, 0.4f, 0.25f, 0.42f, 0.95f, 0.55f, 0.5f, 0.85f, -0.05f, 0.22f, 0.0f},
         0.46f,
         0.98f,
         1.18f,
         -1.15f,
         1,
         true,
         false,
         false,
         false,
         false},
        {"Pickup",
         {4.7f, 1.9f, 0.38f, 0.62f, 0.46f, 0.5f, 1.2f, 1.95f, 0.56f, 1.0f, 0.0f, 0.08f, 0.0f},
         0.4f,
         0.88f,
         1.58f,
         -1.5f,
         0,
         false,
         true,
         false,
         false,
         true},
        {"Muscle",
         {4.9f, 2.1f, 0.3f, 0.62f, 0.42f, 0.58f, 1.95f, 0.8f, 0.42f, 1.0f, -0.2f, 0.14f, 0.36f},
         0.42f,
         1.0f,
         1.62f,
         -1.55f,
         3,
         false,
         false,
         true,
         true,
         false},
    }};
    return models;
}

struct Paints {
    eng::MaterialPtr body, trim;
};

// Heights are measured from the car's origin, starting at the body's clearance, and z runs from
// minus half the length at the tail to plus half at the nose. Optional parts depend on the row's
// flags and take their places from the same shape.
void AddBody(GameObject& car, const Model& m, const Paints& paint) {
    const auto& b = m.body;
    CarParts::Show(car, "Body", MeshBuilder::VehicleBody(b), paint.body);
    CarParts::Show(
        car, "Glass", MeshBuilder::VehicleGlass(b),
        Paint{.name = "Glass", .color = {0.04f, 0.05f, 0.08f, 1}, .metallic = 0.3f, .roughness = 0.06f}.Make());
    const float rear = -b.length * 0.5f;
    // Top of the rear deck, on which the bed's floor and walls are placed; for the pickup 0.38 +
    // 0.5 = 0.88.
    const float deck = b.clearance + b.tailHeight;
    auto metal =
        Paint{.name = "Nozzle", .color = {0.24f, 0.25f, 0.27f, 1}, .metallic = 0.9f, .roughness = 0.35f}.Make();
    CarParts::Show(car, "Nozzle", MeshBuilder::Cylinder(0.17f, 0.42f, 14), metal,
                   {0.0f, b.clearance + b.tailHeight * 0.6f, rear - 0.08f}, {90, 0, 0});
    // The nozzle is 0.42 long and centred 0.08 behind the tail, so it ends 0.29 behind it. The
    // glowing disc, 0.02 thick and centred at 0.3, starts just there and is not hidden inside the
    // metal.
    CarParts::Show(car, "Nozzle Glow", MeshBuilder::Cylinder(0.11f, 0.02f, 14),
                   CarParts::Lamp("Nozzle Glow", {1.0f, 0.5f, 0.15f, 1}, {1.6f, 0.5f, 0.1f}),
                   {0.0f, b.clearance + b.tailHeight * 0.6f, rear - 0.3f}, {90, 0, 0});
    // Skirts below the body's sides in the trim colour, and a splitter.
    auto skirt = MeshBuilder::BevelledBox({0.06f, 0.12f, b.length * 0.6f}, 0.02f);
    // The skirt is 0.06 thick and its centre lies 0.01 inside the body's side, so it stands out by
    // 0.02.
    for (float side : {-1.0f, 1.0f})
        CarParts::Show(car, "Skirt", skirt, paint.trim, {side * (b.width * 0.5f - 0.01f), b.clearance + 0.06f, 0.0f});
    CarParts::Show(car, "Splitter", MeshBuilder::BevelledBox({b.width * 0.9f, 0.05f, 0.25f}, 0.02f), paint.trim,
                   {0.0f, b.clearance + 0.02f, b.length * 0.5f - 0.05f});
    if (m.stripes)
        for (float side : {-0.22f, 0.22f})
            CarParts::Show(car, "Stripe", MeshBuilder::Box({0.18f, 0.012f, b.hoodLength * 0.95f}), paint.trim,
                           {side, b.clearance + b.noseHeight + 0.12f, b.length * 0.5f - b.hoodLength * 0.5f},
                           {-8.0f, 0, 0});
    if (m.bed) {
        // The open bed: a dark floor between the deck's side walls.
        CarParts::Show(car, "Bed", MeshBuilder::Box({b.width - 0.3f, 0.05f, b.deckLength - 0.2f}),
                       Paint{.name = "Bed Liner", .color = {0.1f, 0.1f, 0.11f, 1}, .roughness = 0.95f}.Make(),
                       {0.0f, deck + 0.005f, rear + b.deckLength * 0.5f});
        for (float side : {-1.0f, 1.0f})
            CarParts::Show(car, "Bed Wall", MeshBuilder::BevelledBox({0.1f, 0.22f, b.deckLength}, 0.02f), paint.body,
                           {side * (b.width * 0.5f - 0.08f), deck + 0.1f, rear + b.deckLength * 0.5f});
    }
    if (m.rollCage) {
        auto bar = MeshBuilder::Cylinder(0.045f, 1.0f, 8);
        // For the buggy this is 0.52 + 0.4 + 0.5 + 0.2 = 1.62. The uprights, 1.0 long and centred
        // 0.45 lower, reach to about 1.66, where they meet the cross bar at 1.65.
        const float top = b.clearance + b.bodyHeight + b.cabinHeight + 0.2f;
        for (float side : {-1.0f, 1.0f})
            CarParts::Show(car, "Roll Bar", bar, paint.trim, {side * 0.62f, top - 0.45f, -0.55f}, {-12, 0, 0});
        CarParts::Show(car, "Roll Bar", MeshBuilder::Cylinder(0.045f, 1.3f, 8), paint.trim, {0.0f, top + 0.03f, -0.45f},
                       {0, 0, 90});
        CarParts::Show(car, "Light Bar", MeshBuilder::BevelledBox({1.0f, 0.1f, 0.1f}, 0.02f),
                       CarParts::Lamp("Light Bar", {1, 1, 0.9f, 1}, {2.4f, 2.3f, 1.9f}), {0.0f, top + 0.1f, -0.4f});
        CarParts::Show(car, "Bull Bar", MeshBuilder::BevelledBox({b.width * 0.8f, 0.32f, 0.08f}, 0.03f), paint.trim,
                       {0.0f, b.clearance + 0.2f, b.length * 0.5f + 0.08f});
    }
    // The scoop sits 55 percent of the way from nose height to body height and as far back along
    // the hood. For the muscle car that is 0.3 + 0.42 + 0.2 * 0.55 = 0.83 high, at z = 2.45 - 1.07
    // = 1.38.
    if (m.hoodScoop)
        CarParts::Show(car, "Hood Scoop", MeshBuilder::Wedge(0.6f, 0.14f, 0.7f), paint.trim,
                       {0.0f, b.clearance + b.noseHeight + (b.bodyHeight - b.noseHeight) * 0.55f,
                        b.length * 0.5f - b.hoodLength * 0.55f});
    if (m.sidePipes)
        for (float side : {-1.0f, 1.0f})
            CarParts::Show(car, "Side Pipe", MeshBuilder::Cylinder(0.07f, 1.6f, 10), metal,
                           {side * (b.width * 0.5f + 0.05f), b.clearance + 0.02f, -0.1f}, {90, 0, 0});
}

// Head lamps in the nose; brake lamps in the tail's corners and reverse
// lamps beside the nozzle, faded by the light control.
void AddLights(GameObject& car, const eng::VehicleBodyShape& b) {
    // The lamps are centred 0.005 beyond the end faces, so nearly half their depth is sunk into
    // the body and the rest shows.
    const float front = b.length * 0.5f + 0.005f;
    const float rear = -b.length * 0.5f - 0.005f;
    auto head = MeshBuilder::BevelledBox({0.34f, 0.1f, 0.05f}, 0.02f);
    for (float side : {-1.0f, 1.0f})
        CarParts::Show(car, "Head Light", head, CarParts::Lamp("Head Light", {1, 0.97f, 0.85f, 1}, {2.0f, 1.9f, 1.6f}),
                       {side * b.width * 0.32f, b.clearance + b.noseHeight * 0.7f, front});
    auto& lights = car.AddComponent<ControlLuces>();
    const float height = b.clearance + b.tailHeight * 0.8f;
    auto brakeLamp = MeshBuilder::BevelledBox({b.width * 0.2f, 0.12f, 0.06f}, 0.02f);
    auto reverseLamp = MeshBuilder::BevelledBox({0.14f, 0.1f, 0.06f}, 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        // The light control is handed the address of the renderer, so the lamp must stay on the
        // car as long as the control uses it. Lamp is called inside the loop, which gives each
        // side a material of its own.
        lights.luzFrenoRendererArray.push_back(
            &CarParts::Show(car, "Brake Light", brakeLamp,
                            CarParts::Lamp("Brake Light", {0.95f, 0.08f, 0.06f, 1}, {3.0f, 0.25f, 0.15f}),
                            {side * b.width * 0.36f, height, rear}));
        lights.luzMarchaAtrasRendererArray.push_back(
            &CarParts::Show(car, "Reverse Light", reverseLamp,
                            CarParts::Lamp("Reverse Light", {1.0f, 0.98f, 0.92f, 1}, {2.2f, 2.1f, 1.9f}),
                            {side * 0.34f, height - 0.16f, rear}));
    }
}

// The car's own wheels on its pivots, scaled from the wheel models' size
// to the car's; the vehicle controller moves the pivots, never scales them.
void AddWheels(GameObject& car, const Model& m) {
    const eng::Prefab wheel = WheelModels::All()[static_cast<std::size_t>(m.wheel)];
    for (const char* name : {"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel", "Pivot RL Wheel"}) {
        eng::Transform* pivot = car.transform().Find(name);
        // A pivot that is not found leaves the car without that wheel. The names must match those
        // CarTemplates::AddWheels gives its pivots, which exist by the time the look function
        // runs.
        if (!pivot) continue;
        // The wheel is instantiated as the pivot's child, so scaling the pivot sizes it; a model
        // of radius kRadius ends up at the row's wheelRadius, the radius the physics wheel also
        // gets.
        pivot->SetLocalScale(Vector3::one() * (m.wheelRadius / WheelModels::kRadius));
        car.world().Instantiate(wheel, pivot);
    }
}

// Derives the physics side from the same row as the art. For the hatch the shell is 1.75 by 0.6 by
// 3.7 with its centre at 0.28 + 0.275 + 0.05 = 0.605, so its underside is at 0.305, slightly above
// the body's clearance.
CarFrame FrameOf(const Model& m, Paints paint) {
    const auto& b = m.body;
    CarFrame frame;
    frame.shellSize = {b.width, b.bodyHeight + 0.05f, b.length};
    frame.shellHeight = b.clearance + b.bodyHeight * 0.5f + 0.05f;
    frame.halfTrack = m.halfTrack;
    frame.frontAxle = m.frontAxle;
    frame.rearAxle = m.rearAxle;
    frame.wheelRadius = m.wheelRadius;
    // The wheels rest about 0.16 m below the car's origin, as the test car's.
    frame.axleHeight = m.wheelRadius - 0.16f;
    frame.tail = -b.length * 0.5f;
    // Same formula as the nozzle in AddBody; change both together, or the flame no longer comes
    // out of the nozzle.
    frame.nozzleHeight = b.clearance + b.tailHeight * 0.6f;
    // The row and the paints are captured by value because the function runs later, once for each
    // car instantiated, when the arguments of FrameOf are gone.
    frame.look = [m, paint](GameObject& car) {
        AddBody(car, m, paint);
        AddLights(car, m.body);
        AddWheels(car, m);
        // Body first, then trim; the two entries have to agree with the count of 2 in
        // TotalMaterials.
        car.AddComponent<PaintMaterials>().materials = {paint.body, paint.trim};
    };
    return frame;
}

}  // namespace

// The index must lie in 0 to kCount - 1. Each call makes new materials, so cars share paint when
// they come from the same prefab, not when they come from two calls with the same index.
eng::Prefab CarModels::Car(int index) {
    const Model& m = Models()[static_cast<std::size_t>(index)];
    // The body is white under its tint, so that "_TintColor" is the colour
    // the player sees; the garage dresses it from the record.
    const Paints paint{
        Paint{.name = "Body Paint", .tint = {0.95f, 0.45f, 0.1f, 1}, .metallic = 0.4f, .roughness = 0.3f}.Make(),
        Paint{.name = "Body Trim", .color = {0.12f, 0.12f, 0.13f, 1}, .metallic = 0.3f, .roughness = 0.5f}.Make()};
    return CarTemplates::RocketCar(m.name, FrameOf(m, paint));
}

std::vector<eng::Prefab> CarModels::All() {
    std::vector<eng::Prefab> cars;
    for (int i = 0; i < kCount; ++i) cars.push_back(Car(i));
    return cars;
}

std::string CarModels::DisplayName(int index) {
    // An index outside the table, such as -1 or 5, gives an empty name instead of reading past the
    // rows.
    if (index < 0 || index >= kCount) return "";
    return Models()[static_cast<std::size_t>(index)].name;
}

// The round brackets matter: they make five entries of 2, while braces would make a list of the
// two numbers 5 and 2.
std::vector<int> CarModels::TotalMaterials() { return std::vector<int>(kCount, 2); }
