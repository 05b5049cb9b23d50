/*
 * Tests what the render system puts into a frame for a given scene, and in which order. Most tests
 * build a small scene in the fixture, draw once and read the item lists and batches of the
 * recorded frame; the culling cases call Collect on a world of their own. They cover the choice of
 * camera, view and shadow culling, sorting, batching, far meshes, particles and the user
 * interface. The last suite needs no scene and checks the triangles that the mesh builder makes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiDrawList.h"
#include "RenderFixture.h"

using namespace eng;

namespace {
using Scene = RenderFixture;
}  // namespace

// Depth counts only among cameras that are enabled and on an active object. Each way of switching
// off the deeper camera hands the view to the other, and with neither left the result is null.
TEST(RenderScene, TheEnabledActiveCameraWithTheGreatestDepthDraws) {
    Scene s;
    Camera& low = s.AddCamera("Low", 0.0f);
    Camera& high = s.AddCamera("High", 5.0f);
    EXPECT_EQ(Camera::MainOf(s.world), &high);
    high.SetEnabled(false);
    EXPECT_EQ(Camera::MainOf(s.world), &low);
    high.SetEnabled(true);
    high.gameObject().SetActive(false);
    EXPECT_EQ(Camera::MainOf(s.world), &low);
    low.gameObject().SetActive(false);
    EXPECT_EQ(Camera::MainOf(s.world), nullptr);
}

// A screen of user interface alone needs no camera; a scene with things to
// show that has lost its camera is worth a warning, once.
TEST(RenderScene, NoCameraIsWarnedAboutOnlyWhenThereIsSomethingToShow) {
    Scene s;
    LogCapture log;
    EXPECT_FALSE(s.Draw().hasCamera) << "no camera still draws (the user interface) but no scene";
    EXPECT_EQ(log.CountContaining("No camera is active"), 0) << "a user interface alone is no fault";

    s.AddCube("Ahead", {0, 0, 10});
    // Drawn twice so that the count of one below shows the warning is not repeated while the
    // camera is still missing.
    s.Draw();
    s.Draw();
    EXPECT_EQ(log.CountContaining("No camera is active"), 1) << "said once, not every frame";
}

TEST(RenderScene, OnlyWhatTheCameraSeesIsDrawnAndSeeThroughThingsGoFarToNear) {
    Scene s;
    s.AddCamera("Camera", 0.0f);  // at the origin looking along +z
    s.AddCube("Ahead", {0, 0, 10});
    s.AddCube("Behind", {0, 0, -10}).castShadows = false;
    s.AddCube("Hidden", {0, 0, 5}).gameObject().SetActive(false);
    s.AddCube("Switched off", {0, 0, 6}).SetEnabled(false);
    auto glass = std::make_shared<Material>("Glass");
    glass->blend = BlendMode::Transparent;
    s.AddCube("Near glass", {0, 0, 4}, glass);
    s.AddCube("Far glass", {0, 0, 20}, glass);

    // Of the four cubes without glass only "Ahead" is left: one lies behind the camera, one is
    // inactive and one has its renderer disabled. Distances run to the object's position, so the
    // cube at z = 10 reads 10. The glass was added near first and must come out far first, since
    // blending needs what lies behind to be drawn already.
    const RenderFrame& f = s.Draw();
    ASSERT_EQ(f.opaque.size(), 1u);
    EXPECT_NEAR(f.opaque[0].distance, 10.0f, 1e-3f);
    ASSERT_EQ(f.transparent.size(), 2u);
    EXPECT_NEAR(f.transparent[0].distance, 20.0f, 1e-3f);
    EXPECT_NEAR(f.transparent[1].distance, 4.0f, 1e-3f);
}

// The arena's camera and sun: a 62 degree lens reaching 600 m from 3 m up,
// and a sun 45 degrees high shadowing 80 m ahead.
struct CullCase {
    const char* name;
    Vector3 position;
    float cameraYaw = 0.0f;
    bool seeThrough = false;
    bool castShadows = true;
    bool drawn = false;
    bool castsShadow = false;
    float size = 1.0f;  // the cube's edge: 0.9 is about a coin's bounds
    RenderQuality::Level quality = RenderQuality::Level::High;
    // GoogleTest finds this by argument lookup and prints the name in messages instead of the raw
    // bytes of the struct.
    friend void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }
};

class RenderCulling : public ::testing::TestWithParam<CullCase> {};
constexpr RenderQuality::Level kLow = RenderQuality::Level::Low;

TEST_P(RenderCulling, TheCameraAndTheSunsBoxPickWhatIsSubmitted) {
    const CullCase& c = GetParam();
    World world;
    RenderSystem render(std::make_unique<NullRenderBackend>());
    render.SetQuality(RenderQuality::For(c.quality));
    Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
    camera.fieldOfView = 62.0f;
    camera.farClipPlane = 600.0f;
    camera.transform().SetPosition({0, 3, 0});
    camera.transform().SetEulerAngles({0, c.cameraYaw, 0});
    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({45.0f, 30.0f, 0.0f});
    // Casters are judged against these 80 m and not against the camera's 600 m, so a cube 300 m
    // ahead is drawn but casts nothing.
    sun.AddComponent<Light>().shadowDistance = 80.0f;
    auto material = std::make_shared<Material>();
    if (c.seeThrough) material->blend = BlendMode::Transparent;
    GameObject& cube = world.CreateGameObject("Cube");
    cube.transform().SetPosition(c.position);
    cube.AddComponent<MeshRenderer>(MeshBuilder::Box({c.size, c.size, c.size}), material).castShadows = c.castShadows;

    RenderFrame frame;
    render.Collect(world, frame, 1280, 720);
    // The two lists are added up because a see-through cube goes into transparent and a solid one
    // into opaque; the case only says whether it is drawn at all.
    EXPECT_EQ(frame.opaque.size() + frame.transparent.size(), c.drawn ? 1u : 0u);
    EXPECT_EQ(frame.shadowCasters.size(), c.castsShadow ? 1u : 0u);
}

// Being drawn and casting a shadow are decided apart. The cube 40 m overhead is above the view,
// but with the sun 45 degrees high and turned 30 degrees its shadow lands 40 m across the floor,
// near (20, 0, 55). That is about 58 m from the camera, in view and within the 80 m, so it must
// still cast. The cube at x = 20 casts either way but is drawn only once the camera has turned by
// 90 degrees.
INSTANTIATE_TEST_SUITE_P(
    ArenaView, RenderCulling,
    ::testing::Values(CullCase{"ahead", {0, 0, 20}, 0, false, true, true, true},
                      CullCase{"ahead_not_casting", {0, 0, 20}, 0, false, false, true, false},
                      CullCase{"see_through_ahead", {0, 0, 20}, 0, true, true, true, false},
                      CullCase{"far_ahead_past_the_shadows", {0, 0, 300}, 0, false, true, true, false},
                      CullCase{"past_the_far_plane", {0, 0, 700}, 0, false, true, false, false},
                      CullCase{"overhead_shadowing_the_view", {0, 40, 20}, 0, false, true, false, true},
                      CullCase{"just_behind_shadowing_the_view", {0, 0, -5}, 0, false, true, false, true},
                      CullCase{"far_off_behind", {-200, 0, -100}, 0, false, true, false, false},
                      CullCase{"to_the_right", {20, 0, 0}, 0, false, true, false, true},
                      CullCase{"to_the_right_turned_to", {20, 0, 0}, 90, false, true, true, true},
                      CullCase{"ahead_turned_away", {0, 0, 150}, 90, false, true, false, false},
                      // At low quality a small thing far off keeps its
                      // place in the view but casts no shadow; a large one
                      // as far, or the small one near, still casts.
                      CullCase{"coin_near_at_low", {0, 0, 20}, 0, false, true, true, true, 0.9f, kLow},
                      CullCase{"coin_far_at_low", {0, 0, 70}, 0, false, true, true, false, 0.9f, kLow},
                      CullCase{"coin_far_at_high", {0, 0, 70}, 0, false, true, true, true, 0.9f},
                      CullCase{"stand_far_at_low", {0, 0, 70}, 0, false, true, true, true, 4.0f, kLow}),
    [](const auto& info) { return std::string(info.param.name); });

// Every item of a list lies in exactly one batch, and the items of a batch
// share its first item's mesh (and material where asked).
void ExpectBatchesCover(const std::vector<RenderFrame::Item>& items, const std::vector<RenderFrame::Batch>& batches,
                        bool sameMaterial) {
    // Counts how many batches claim each item; all counts must be one, which rules out gaps as
    // well as overlaps. For three items, batches covering 0-1 and 1-2 give the counts 1, 2, 1, so
    // only two ones are found and the check fails.
    std::vector<int> covered(items.size(), 0);
    for (const RenderFrame::Batch& b : batches) {
        // Guards the indexing below. A failed ASSERT leaves only this function, so the calling
        // test carries on with its own checks.
        ASSERT_LE(b.first + b.count, items.size());
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            ++covered[i];
            // Meshes are compared by pointer: two equal shapes built separately do not count as
            // the same mesh.
            EXPECT_EQ(items[i].mesh, items[b.first].mesh);
            if (sameMaterial) {
                EXPECT_EQ(items[i].material, items[b.first].material);
            }
        }
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), static_cast<long>(items.size()));
}

TEST(RenderScene, ItemsSharingMeshAndMaterialAreDrawnTogetherNearestFirst) {
    Scene s;
    s.AddCamera("Camera", 0.0f);
    s.world.CreateGameObject("Sun").AddComponent<Light>();
    auto gold = std::make_shared<Material>("Gold");
    auto violet = std::make_shared<Material>("Violet");
    const MeshPtr disc = MeshBuilder::Cylinder(0.5f, 0.1f, 16);
    auto place = [&](const char* name, Vector3 at, MeshPtr mesh, MaterialPtr material) {
        GameObject& go = s.world.CreateGameObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    };
    for (int i = 0; i < 10; ++i)
        place("Coin", {static_cast<float>(i % 3), 0, 12.0f + static_cast<float>(i)}, disc, gold);
    for (int i = 0; i < 3; ++i) place("Gem", {-2, 0, 8.0f + static_cast<float>(i)}, disc, violet);
    for (int i = 0; i < 2; ++i) place("Block", {2, 0, 30.0f + static_cast<float>(i)}, s.cube, gold);

    // The nearest item of each group decides the order of the batches: gems from z = 8, coins from
    // 12, blocks from 30. The coins and gems share the disc but not the material, and the coins
    // and blocks share the material but not the mesh, so neither pair may merge.
    const RenderFrame& f = s.Draw();
    ASSERT_EQ(f.opaque.size(), 15u);
    ExpectBatchesCover(f.opaque, f.opaqueBatches, true);
    ASSERT_EQ(f.opaqueBatches.size(), 3u);
    EXPECT_EQ(f.opaqueBatches[0].count, 3u) << "the gems lie nearest";
    EXPECT_EQ(f.opaqueBatches[1].count, 10u);
    EXPECT_EQ(f.opaqueBatches[2].count, 2u);
    ExpectBatchesCover(f.shadowCasters, f.shadowBatches, false);
    // Without regard to material the coins and gems fall together as discs, which leaves one batch
    // of discs and one of cubes.
    EXPECT_EQ(f.shadowBatches.size(), 2u) << "the depth pass needs only the meshes to agree";
}

// A renderer with a coarser far mesh draws it in the view only beyond its
// distance, and casts its shadow with it at every distance; near and far
// coins batch apart.
TEST(RenderScene, AFarMeshStandsInOnlyBeyondItsDistance) {
    Scene s;
    s.AddCamera("Camera", 0.0f);
    s.world.CreateGameObject("Sun").AddComponent<Light>();
    auto gold = std::make_shared<Material>("Gold");
    const MeshPtr fine = MeshBuilder::Cylinder(0.55f, 0.12f, 20);
    const MeshPtr coarse = MeshBuilder::Cylinder(0.55f, 0.12f, 10);
    // The camera is at the origin, so z is the distance. 24 and 26 lie on either side of the 25 m
    // limit: the coins at 10 and 24 keep the fine mesh and those at 26 and 40 take the coarse one,
    // which makes two batches in the view. The shadow list uses the coarse mesh for all four and
    // needs one batch.
    for (float z : {10.0f, 24.0f, 26.0f, 40.0f}) {
        GameObject& go = s.world.CreateGameObject("Coin");
        go.transform().SetPosition({0, 0, z});
        MeshRenderer& r = go.AddComponent<MeshRenderer>(fine, gold);
        r.farMesh = coarse;
        r.farDistance = 25.0f;
    }
    const RenderFrame& f = s.Draw();
    ASSERT_EQ(f.opaque.size(), 4u);
    for (const RenderFrame::Item& item : f.opaque)
        EXPECT_EQ(item.mesh, item.distance > 25.0f ? coarse.get() : fine.get()) << "at " << item.distance << " m";
    EXPECT_EQ(f.opaqueBatches.size(), 2u);
    ASSERT_EQ(f.shadowCasters.size(), 4u);
    for (const RenderFrame::Item& item : f.shadowCasters) EXPECT_EQ(item.mesh, coarse.get());
    EXPECT_EQ(f.shadowBatches.size(), 1u);
}

// Flat layers (paint on the floor) draw after what stands on them, the top
// layer first, even when they lie nearer the camera; a layer never shares a
// draw with another of the same mesh and look.
TEST(RenderScene, OpaqueDrawsGoByDrawOrderThenNearestFirst) {
    Scene s;
    s.AddCamera("Camera", 0.0f);
    auto grey = std::make_shared<Material>("Grey");
    auto blue = std::make_shared<Material>("Blue");
    struct Placed {
        const char* name;
        float z;
        MaterialPtr look;
        int order;
    };
    // Listed in neither draw order nor distance order, so the expected result can only come from
    // sorting. Floor and Paint are the nearest and would be drawn first if distance alone decided.
    const Placed placed[] = {
        {"Floor", 4.0f, grey, 5}, {"Wall", 50.0f, blue, 0}, {"Paint", 5.0f, grey, 1}, {"Ramp", 30.0f, grey, 0}};
    for (const Placed& p : placed) s.AddCube(p.name, {0, 0, p.z}, p.look).drawOrder = p.order;

    const RenderFrame& f = s.Draw();
    ExpectBatchesCover(f.opaque, f.opaqueBatches, true);
    // Each cube is recognised by its z, read back by sending the local origin through the item's
    // model matrix; no two cubes share a z. Walking the batches rather than the item list gives
    // the order in which the draws are issued.
    std::vector<float> drawn;
    for (const RenderFrame::Batch& b : f.opaqueBatches)
        for (std::size_t i = b.first; i < b.first + b.count; ++i)
            drawn.push_back(f.opaque[i].model.MultiplyPoint(Vector3::zero()).z);
    // Order 0 comes first and is sorted by distance, ramp at 30 before wall at 50. Then comes the
    // paint with order 1 and last the floor with order 5.
    EXPECT_EQ(drawn, (std::vector<float>{30.0f, 50.0f, 5.0f, 4.0f})) << "ramp, wall, then paint over floor";
    EXPECT_EQ(f.opaqueBatches.size(), 4u) << "the paint and the floor share mesh and look but not a draw";
}

TEST(RenderScene, SeeThroughItemsBatchOnlyWithTheirNeighboursFarToNear) {
    Scene s;
    s.AddCamera("Camera", 0.0f);
    auto glass = std::make_shared<Material>("Glass");
    auto water = std::make_shared<Material>("Water");
    glass->blend = water->blend = BlendMode::Transparent;
    for (float z : {30.0f, 28.0f, 10.0f}) s.AddCube("Glass", {0, 0, z}, glass);
    // Added last but lying between the glass cubes, so the order far to near is 30, 28, 20, 10.
    // The glass at 10 must not join the batch of the first two, or it would be drawn before the
    // water behind it.
    s.AddCube("Water", {0, 0, 20}, water);

    const RenderFrame& f = s.Draw();
    ExpectBatchesCover(f.transparent, f.transparentBatches, true);
    ASSERT_EQ(f.transparentBatches.size(), 3u) << "glass far, water between, glass near";
    EXPECT_EQ(f.transparentBatches[0].count, 2u);
    EXPECT_EQ(f.transparent[f.transparentBatches[1].first].material, water.get());
    EXPECT_EQ(f.transparentBatches[2].count, 1u);
}

TEST(RenderScene, ParticlesAndTheUserInterfaceReachTheRenderer) {
    Scene s;
    s.AddCamera("Camera", 0.0f);
    ParticleSystem& ps = s.world.CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.renderer.blend = BlendMode::Transparent;
    ps.Emit(3);
    UiDrawList ui;
    // The frame carries the pointer that this callback returns, as the last check shows, so the
    // draw list has to stay alive while the frame is in use.
    s.render.SetUiSource([&] { return &ui; });

    const RenderFrame& f = s.Draw();
    ASSERT_EQ(f.particleBatches.size(), 1u);
    EXPECT_EQ(f.particleBatches[0].count, 3u);
    EXPECT_EQ(f.particleBatches[0].blend, BlendMode::Transparent);
    EXPECT_EQ(f.particles.size(), 3u);
    EXPECT_EQ(f.ui, &ui);
}

TEST(RenderScene, SkippedFramesAreNotDrawn) {
    Scene s;
    // The world still runs its frame; only the hand-over to the backend is left out, so nothing is
    // recorded.
    s.render.SetDrawing(false);
    s.world.Frame(1.0f / 60.0f);
    EXPECT_TRUE(s.frames.empty());
}

// Every closed shape must wind its faces outward, or the renderer culls
// the outside away and shows the inside.
struct ShapeCase {
    const char* name;
    // A function rather than a finished mesh, so the shape is built when its test runs and not
    // while the suite is being registered.
    std::function<MeshPtr()> make;
    // Must lie strictly within the shape. On a face, the vector from it to that face's centre is
    // at right angles to the normal, the product is zero and the test fails.
    Vector3 inside;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class RenderMeshWinding : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(RenderMeshWinding, FacesPointAwayFromTheInside) {
    const MeshPtr mesh = GetParam().make();
    ASSERT_FALSE(mesh->indices().empty());
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // The order of the corners gives the normal its direction, and its length does not matter.
        // With the inside at the origin, the corners (0,0,1), (1,0,1), (0,1,1) give n = (0,0,1)
        // and a product of 1 with the centre; swapping the last two gives -1, a face turned
        // inward. A triangle without area gives zero and fails too.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        const Vector3 centre = (a + b + c) / 3.0f;
        ASSERT_GT(Vector3::Dot(n, centre - GetParam().inside), 0.0f) << GetParam().name << " triangle " << i / 3;
        // Only the sign is checked, because on a smooth shape the stored vertex normal leans away
        // from the normal of the flat triangle.
        ASSERT_GT(Vector3::Dot(v[idx[i]].normal, n), 0.0f) << GetParam().name << " normal of triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RenderMeshWinding,
    ::testing::Values(
        ShapeCase{"box",
                  [] {
                      return MeshBuilder::Box({2, 1, 3});
                  },
                  {}},
        ShapeCase{"bevelled box",
                  [] {
                      return MeshBuilder::BevelledBox({2, 1, 3}, 0.2f);
                  },
                  {}},
        ShapeCase{"cylinder", [] { return MeshBuilder::Cylinder(1, 2, 12); }, {}},
        ShapeCase{"smooth cylinder", [] { return MeshBuilder::Cylinder(1, 2, 12, true); }, {}},
        ShapeCase{"sphere", [] { return MeshBuilder::Sphere(1, 16, 8); }, {}},
        ShapeCase{"wedge", [] { return MeshBuilder::Wedge(2, 1, 4); }, {0, 0.3f, 0.8f}},
        ShapeCase{"prism given clockwise",
                  [] {
                      // The outline goes up, across and back down, which is clockwise, and the
                      // builder must still turn the faces outward. Its corner (0, 0) puts the
                      // origin on the edge of the shape, hence the inside point at the middle of
                      // the unit square.
                      return MeshBuilder::Prism({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f);
                  },
                  {0, 0.5f, 0.5f}},
        ShapeCase{"vehicle glass", [] { return MeshBuilder::VehicleGlass(VehicleBodyShape{}); }, {0, 1.1f, -0.5f}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in the names of parameterised
        // tests, so "vehicle glass" becomes "vehicle_glass".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });
