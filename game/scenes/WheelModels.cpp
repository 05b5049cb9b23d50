/*
 * Builds four wheel prefabs from code, with no model files. Each builder first makes a rim and a
 * tyre material, then returns a prefab whose function captures both by value, because it runs
 * after the builder has returned. That function puts the tyre mesh on the wheel object itself,
 * hangs the other shapes on it through CarParts::Show, and ends in Finish, which registers the two
 * materials for painting. In these models x is the axle and positive x the outer face, so round
 * parts are rotated to lie along x.
 */
#include "game/scenes/WheelModels.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/garage/PaintMaterials.h"
#include "game/scenes/CarParts.h"
#include "game/scenes/Paint.h"
#include "game/vehicle/InitWheelSetup.h"

using eng::GameObject;
using eng::MeshBuilder;
using eng::Vector3;

namespace {

constexpr float kR = WheelModels::kRadius;

struct WheelPaint {
    eng::MaterialPtr rim, tyre;
};

// Rims share a roughness of 0.25 and tyres one of 0.9, so a model varies only in its two colours
// and in how metallic its rim is.
WheelPaint MakePaint(eng::Color rim, float rimMetal, eng::Color tyre) {
    return {Paint{.name = "Wheel Rim", .color = rim, .metallic = rimMetal, .roughness = 0.25f}.Make(),
            Paint{.name = "Wheel Tyre", .color = tyre, .roughness = 0.9f}.Make()};
}

// The parts every wheel has: its paintable materials, and the left wheels
// turned to face outward (no brake pads on these models).
void Finish(GameObject& wheel, const WheelPaint& paint) {
    // The order matters: index 0 is the rim and index 1 the tyre for whatever paints by position.
    wheel.AddComponent<PaintMaterials>().materials = {paint.rim, paint.tyre};
    wheel.AddComponent<InitWheelSetup>().ajustarPastillaFreno = false;
}

// `count` spokes of `size` around the hub, in the wheel's outer face.
void Spokes(GameObject& wheel, int count, Vector3 size, float x, const eng::MaterialPtr& material) {
    // One mesh is built and handed to each spoke; only position and rotation differ.
    auto spoke = MeshBuilder::BevelledBox(size, 0.01f);
    for (int i = 0; i < count; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(count);
        const float rad = angle * 3.14159265f / 180.0f;
        // The spoke is centred on its own middle, so half its length plus 0.03 leaves its inner
        // end 0.03 from the axle. With a length of 0.17, r is 0.115 and the spoke spans 0.03 to
        // 0.20.
        const float r = size.y * 0.5f + 0.03f;
        // The same angle places the spoke and turns it about x, which keeps its long side pointing
        // away from the axle. With five spokes the second is at 72 degrees, near y 0.036 and z
        // 0.109.
        CarParts::Show(wheel, "Spoke", spoke, material, {x, r * std::cos(rad), r * std::sin(rad)}, {angle, 0.0f, 0.0f});
    }
}

}  // namespace

// The position in this list is the wheel index, so reordering changes which model an index means,
// and the length has to agree with kCount.
std::vector<eng::Prefab> WheelModels::All() { return {Street(), OffRoad(), Slick(), Classic()}; }

eng::Prefab WheelModels::Street() {
    const WheelPaint paint = MakePaint({0.85f, 0.86f, 0.9f, 1}, 0.9f, {0.08f, 0.08f, 0.09f, 1});
    return {
        "Street Wheel", [paint](GameObject& wheel) {
            wheel.AddComponent<eng::MeshRenderer>(MeshBuilder::Tyre(kR, 0.3f, 20), paint.tyre);
            CarParts::Show(wheel, "Rim", MeshBuilder::Rim(kR, 0.3f, 20), paint.rim);
            // The turn of 90 degrees about z lays the cylinder along the axle.
            CarParts::Show(wheel, "Hub", MeshBuilder::Cylinder(0.07f, 0.1f, 12), paint.rim, {0.1f, 0, 0}, {0, 0, 90});
            Spokes(wheel, 5, {0.05f, 0.17f, 0.06f}, 0.12f, paint.rim);
            Finish(wheel, paint);
        }};
}

eng::Prefab WheelModels::OffRoad() {
    const WheelPaint paint = MakePaint({0.15f, 0.15f, 0.16f, 1}, 0.4f, {0.1f, 0.09f, 0.08f, 1});
    return {"Off-road Wheel", [paint](GameObject& wheel) {
                // The tyre is made slightly smaller than kR, about 0.349, to leave room for the
                // tread blocks.
                wheel.AddComponent<eng::MeshRenderer>(MeshBuilder::Tyre(kR * 0.97f, 0.42f, 14), paint.tyre);
                CarParts::Show(wheel, "Rim", MeshBuilder::Rim(kR * 0.6f, 0.36f, 8), paint.rim);
                // Tread blocks stand proud of the tyre all round.
                auto block = MeshBuilder::BevelledBox({0.44f, 0.06f, 0.1f}, 0.015f);
                for (int i = 0; i < 14; ++i) {
                    const float angle = 360.0f * static_cast<float>(i) / 14.0f;
                    const float rad = angle * 3.14159265f / 180.0f;
                    // Blocks are centred at 0.36 and are 0.06 high, so they reach from 0.33, sunk
                    // into the tyre, to 0.39. They use the tyre material and therefore change
                    // colour with it.
                    CarParts::Show(wheel, "Tread", block, paint.tyre, {0, kR * std::cos(rad), kR * std::sin(rad)},
                                   {angle, 0, 0});
                }
                Finish(wheel, paint);
            }};
}

eng::Prefab WheelModels::Slick() {
    const WheelPaint paint = MakePaint({0.95f, 0.75f, 0.15f, 1}, 0.7f, {0.06f, 0.06f, 0.07f, 1});
    return {"Racing Slick", [paint](GameObject& wheel) {
                wheel.AddComponent<eng::MeshRenderer>(MeshBuilder::Tyre(kR, 0.24f, 24), paint.tyre);
                // A large flat disc with a thin tyre wall: a low-profile look.
                CarParts::Show(wheel, "Disc", MeshBuilder::Cylinder(kR * 0.78f, 0.06f, 24), paint.rim, {0.09f, 0, 0},
                               {0, 0, 90});
                // Six sides give the lock the outline of a hexagonal nut. It takes the tyre
                // material, so it follows the tyre's colour and not the rim's.
                CarParts::Show(wheel, "Centre Lock", MeshBuilder::Cylinder(0.05f, 0.08f, 6), paint.tyre, {0.12f, 0, 0},
                               {0, 0, 90});
                Finish(wheel, paint);
            }};
}

eng::Prefab WheelModels::Classic() {
    const WheelPaint paint = MakePaint({0.92f, 0.92f, 0.95f, 1}, 1.0f, {0.07f, 0.07f, 0.08f, 1});
    return {
        "Classic Whitewall", [paint](GameObject& wheel) {
            wheel.AddComponent<eng::MeshRenderer>(MeshBuilder::Tyre(kR, 0.28f, 20), paint.tyre);
            // Made inside the function and left out of Finish, so each wheel built gets its own
            // whitewall material and wheel paint does not change it.
            auto wall = Paint{.name = "Whitewall", .color = {0.95f, 0.95f, 0.92f, 1}, .roughness = 0.7f}.Make();
            CarParts::Show(wheel, "Whitewall", MeshBuilder::Torus(kR * 0.72f, 0.045f, 24, 6), wall, {0.13f, 0, 0},
                           {0, 90, 0});
            // A dome has a front and a back, so the sign counts: minus 90 degrees about z turns
            // its top from y towards positive x, the outer face.
            CarParts::Show(wheel, "Hubcap", MeshBuilder::Dome(kR * 0.5f, 16, 4), paint.rim, {0.1f, 0, 0}, {0, 0, -90});
            Finish(wheel, paint);
        }};
}
