/*
 * Checks spatial queries (rays, sphere overlap, bounds) and the movement of bodies in small scenes
 * whose answers can be worked out by hand. Each test places bare objects, adds colliders and
 * sometimes bodies, then either queries at once or steps the world and looks at where things ended
 * up. Query tests run no step first, so a query has to see colliders that were only just added.
 * The last test repeats one thin-wall impact for several directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "VehicleTestRig.h"

using namespace eng;

namespace {

constexpr float kStep = 0.02f;

struct Scene {
    World world;
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    Scene() { world.clock().fixedDeltaTime = kStep; }
    // Gives a bare object; without a collider it is invisible to queries, and without a Rigidbody
    // it does not move by itself.
    GameObject& Object(const std::string& name, Vector3 at) {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(at);
        return o;
    }
};

bool Contains(const std::vector<Collider*>& list, const Collider* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

TEST(PhysicsQueries, RaycastFindsTheNearestVisibleCollider) {
    Scene s;
    auto& floor = s.Object("Floor", {0, -0.5f, 0}).AddComponent<BoxCollider>(Vector3{20, 1, 20});
    auto& coin = s.Object("Coin", {0, 2, 0}).AddComponent<SphereCollider>(0.5f);
    coin.SetTrigger(true);
    GameObject& crate = s.Object("Crate", {0, 4, 0});
    crate.SetLayer(3);
    auto& crateBox = crate.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    auto& crateBody = crate.AddComponent<Rigidbody>();

    // The ray comes down on a stack: crate top at 4.5, coin top at 2.5, floor top at 0. From y =
    // 10 the crate is therefore 5.5 away.
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &crateBox);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The mask has one bit per layer, and ~(1u << 3) leaves out layer 3 only. The coin behind it
    // is hit although it is a trigger, which is the default.
    ASSERT_TRUE(s.physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 100.0f, ~(1u << 3)));
    EXPECT_EQ(hit.collider, &coin) << "layer 3 masked out";
    // The crate is skipped through its body and the coin as a trigger, so the floor is what
    // remains.
    ASSERT_TRUE(s.physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 100.0f, PhysicsSystem::kAllLayers, QueryTriggers::Ignore,
                                  &crateBody));
    EXPECT_EQ(hit.collider, &floor);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // A reach of 5 ends at y = 5, half a unit above the crate.
    EXPECT_FALSE(s.physics.Raycast({0, 10, 0}, {0, -1, 0}, hit, 5.0f)) << "out of reach";
    EXPECT_FALSE(s.physics.Raycast({0, 10, 0}, {0, 0, 0}, hit)) << "no direction";
}

TEST(PhysicsQueries, RaysAreExactFarFromTheCentreOfAnArenaSizedBox) {
    Scene s;
    s.Object("Arena", {0, -0.5f, 0}).AddComponent<BoxCollider>(Vector3{2000, 1, 2000});
    int wrong = 0;
    // The starts lie 0.2 to 0.6 above the top face and the reach is 0.7, so each ray must hit. The
    // differing moduli 23, 9 and 31 keep the 200 starts from repeating, all of them around 900 or
    // more from the centre along x and z.
    for (int i = 0; i < 200; ++i) {
        const Vector3 from{900.0f - 0.37f * static_cast<float>(i % 23), 0.2f + 0.05f * static_cast<float>(i % 9),
                           -950.0f + 0.71f * static_cast<float>(i % 31)};
        RaycastHit hit;
        if (!s.physics.Raycast(from, {0, -1, 0}, hit, 0.7f) || std::fabs(hit.point.y) > 1e-3f || hit.normal.y < 0.999f)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PhysicsQueries, OverlapSphereReportsEachTouchingColliderOnce) {
    Scene s;
    auto& a = s.Object("A", {1, 0, 0}).AddComponent<BoxCollider>();
    auto& far = s.Object("Far", {10, 0, 0}).AddComponent<SphereCollider>();
    GameObject& car = s.Object("Car", {-1.5f, 0, 0});
    auto& body = car.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    GameObject& wing = s.Object("Wing", {-1.5f, 0, 3});
    wing.transform().SetParent(&car.transform());
    auto& wingBox = wing.AddComponent<CapsuleCollider>(0.3f, 1.0f, 0);
    car.AddComponent<Rigidbody>().SetUseGravity(false);

    // The car's own box begins 1.0 from the centre, inside the radius of 1.2. The wing belongs to
    // the same body but lies 3 away along z.
    const auto found = s.physics.OverlapSphere({0, 0, 0}, 1.2f);
    EXPECT_TRUE(Contains(found, &a));
    EXPECT_TRUE(Contains(found, &body));
    EXPECT_FALSE(Contains(found, &far));
    EXPECT_FALSE(Contains(found, &wingBox)) << "only the part of the body that touches";
    EXPECT_EQ(found.size(), 2u);
    // No object here was put on layer 5, so the mask leaves nothing.
    EXPECT_TRUE(s.physics.OverlapSphere({0, 0, 0}, 1.2f, 1u << 5).empty());
}

TEST(PhysicsQueries, BoundsAndClosestPoint) {
    Scene s;
    GameObject& water = s.Object("Water", {0, -1, 0});
    // The scale doubles the collider's width: size 10 becomes 20, with a half extent of 10. Height
    // and depth keep 1 and 5.
    water.transform().SetLocalScale({2, 1, 1});
    auto& box = water.AddComponent<BoxCollider>(Vector3{10, 2, 10});
    const Bounds b = box.bounds();
    EXPECT_NEAR(b.extents.x, 10.0f, 1e-3f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-3f);
    // Each axis is clamped on its own. The box spans y from -2 to 0 and z from -5 to 5, so 5
    // becomes 0 and 20 becomes 5, while x = 3 is already inside.
    const Vector3 p = box.ClosestPointOnBounds({3, 5, 20});
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f, 1e-3f);
}

TEST(PhysicsBodies, AKinematicBodyMovedByMovePositionPushesADynamicOne) {
    Scene s;
    s.physics.SetGravity({});
    GameObject& pusher = s.Object("Pusher", {0, 0, 0});
    pusher.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    auto& kin = pusher.AddComponent<Rigidbody>();
    kin.SetKinematic(true);
    GameObject& crate = s.Object("Crate", {1.5f, 0, 0});
    crate.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    crate.AddComponent<Rigidbody>();
    for (int i = 1; i <= 50; ++i) {
        // A new target for each step: 50 moves of 0.05 end at 2.5. The crate starts half a unit
        // clear, and two touching unit boxes would put it at 3.5, so 3.4 leaves room for a slight
        // overlap.
        kin.MovePosition({0.05f * static_cast<float>(i), 0, 0});
        s.world.Frame(kStep);
    }
    EXPECT_NEAR(pusher.transform().position().x, 2.5f, 1e-4f);
    EXPECT_GT(crate.transform().position().x, 3.4f) << "pushed ahead of the pusher";
}

TEST(PhysicsBodies, ABoxSlidingAcrossTriangleSeamsDoesNotHop) {
    Scene s;
    vehicletest::MeshFloor(s.world, 200.0f, 100);
    GameObject& sled = s.Object("Sled", {-80, 0.25f, 0.3f});
    auto& collider = sled.AddComponent<BoxCollider>(Vector3{1, 0.5f, 2});
    collider.SetFriction(0.0f);
    auto& rb = sled.AddComponent<Rigidbody>();
    rb.SetMass(100);
    // Lets the sled settle first, so that no movement from the start is counted as a hop.
    s.world.Run(0.5f, kStep);
    rb.SetVelocity({30, 0, 12});
    float highest = 0.0f, fastestUp = 0.0f;
    // 150 steps are 3 s; at 30 m/s the sled covers about 90 m and passes x = 0 only if no seam
    // stops it. Its centre rests at 0.25, which leaves 0.05 for a hop.
    for (int i = 0; i < 150; ++i) {
        s.world.Frame(kStep);
        highest = std::max(highest, sled.transform().position().y);
        fastestUp = std::max(fastestUp, rb.velocity().y);
    }
    EXPECT_GT(sled.transform().position().x, 0.0f) << "it slid across about 60 cells";
    EXPECT_LT(highest, 0.3f);
    EXPECT_LT(fastestUp, 0.2f);
}

// One impact: a car starts with a given velocity toward a wall. Exactly one side of wallSize must
// be below 1, because the test finds the thin direction from that.
struct Tunnel {
    const char* name;
    Vector3 start;
    Vector3 velocity;
    Vector3 wallAt;
    Vector3 wallSize;
};

class NoTunnelling : public ::testing::TestWithParam<Tunnel> {};

TEST_P(NoTunnelling, AContinuousBodyAtBoostSpeedStopsAtAThinWall) {
    const Tunnel c = GetParam();
    Scene s;
    s.physics.SetGravity({});
    s.Object("Wall", c.wallAt).AddComponent<BoxCollider>(c.wallSize);
    GameObject& car = s.Object("Car", c.start);
    car.AddComponent<BoxCollider>(Vector3{1.8f, 0.6f, 4.0f});
    auto& rb = car.AddComponent<Rigidbody>();
    rb.SetMass(1200);
    // At 60 m/s the car moves 1.2 m in a step, six times the wall's thickness of 0.2, so checking
    // positions only at the end of each step could miss the wall.
    rb.SetCollisionDetection(Rigidbody::CollisionDetection::Continuous);
    rb.SetVelocity(c.velocity);
    s.world.Run(1.0f, kStep);
    // Across the wall's thin side only: sliding along it is fine.
    const Vector3 across = c.wallSize.x < 1 ? Vector3{1, 0, 0} : c.wallSize.y < 1 ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    // Negative as long as the car's offset from the wall and its velocity point opposite ways.
    // Head on, a car stopped at z = 7.9 gives -2.1 * 60 = -126; beyond the wall both signs agree
    // and the product is positive, whichever way it was heading.
    const float side = Vector3::Dot(car.transform().position() - c.wallAt, across) * Vector3::Dot(c.velocity, across);
    EXPECT_LT(side, 0.0f) << "still on the near side of the wall";
}

// The names become part of the test names, so they must be unique and free of spaces. In the
// angled case the car drifts up to 20 m along z in the second it runs, and the wall reaches 30 m
// to either side, so it cannot slip round the end.
INSTANTIATE_TEST_SUITE_P(
    Walls, NoTunnelling,
    ::testing::Values(Tunnel{"HeadOnIntoAWall", {0, 0, -10}, {0, 0, 60}, {0, 0, 10}, {20, 20, 0.2f}},
                      Tunnel{"DownIntoTheFloor", {0, 10, 0}, {0, -60, 0}, {0, -10, 0}, {20, 0.2f, 20}},
                      Tunnel{"SidewaysAtAnAngle", {-10, 0, 0}, {60, 0, 20}, {10, 0, 0}, {0.2f, 20, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
