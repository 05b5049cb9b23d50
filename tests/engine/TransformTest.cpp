#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Transform, AxesFollowTheEngineConvention) {
    // Yaw right turns forward toward +x, pitch down turns it toward -y,
    // roll about z lifts the right side.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(10, 200, 30).eulerAngles(), {10, 200, 30}, 1e-2f);
}

TEST(Transform, ParentingKeepsWorldPoseOrLocalPoseAsAsked) {
    World world;
    GameObject& parent = world.CreateGameObject("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});

    GameObject& kept = world.CreateGameObject("Kept");
    kept.transform().SetPosition({10, 0, 4});
    kept.transform().SetParent(&parent.transform(), true);
    ExpectNear(kept.transform().position(), {10, 0, 4});
    ExpectNear(kept.transform().localPosition(), {-2, 0, 0});
    ExpectNear(kept.transform().lossyScale(), {1, 1, 1});

    GameObject& local = world.CreateGameObject("Local");
    local.transform().SetLocalPosition({0, 0, 1});
    local.transform().SetParent(&parent.transform(), false);
    ExpectNear(local.transform().position(), {12, 0, 0});
    ExpectNear(local.transform().forward(), Vector3::right());

    ExpectNear(parent.transform().InverseTransformPoint(local.transform().position()), {0, 0, 1});
    EXPECT_EQ(parent.transform().GetChild(0), &kept.transform());
    local.transform().SetSiblingIndex(0);
    EXPECT_EQ(parent.transform().GetChild(0), &local.transform());
}

TEST(Transform, RefusesToParentUnderItsOwnDescendant) {
    World world;
    GameObject& a = world.CreateGameObject("A");
    GameObject& b = world.CreateGameObject("B");
    b.transform().SetParent(&a.transform());
    LogCapture log;
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(log.CountContaining("own descendant"), 1);
}
