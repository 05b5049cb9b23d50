/*
 * Checks the rotation conventions, what reparenting does to a pose, and which changes a world's
 * clock reports for a watched transform. Each hierarchy test builds its own world and objects, so
 * none depends on another. The last test differs in kind: it runs a table of changes in order on
 * one shared hierarchy and looks only at whether the clock's last watched change moved, not by how
 * much.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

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
    // Angles are in degrees and far larger than the unit vectors above, hence the looser
    // tolerance. The yaw must come back as 200, not as the equal turn of -160.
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
    // With true the world pose stays and the local one is worked out. The offset from the parent
    // is (0, 0, 4); undoing the yaw of 90 gives (-4, 0, 0), and dividing by the scale of 2 gives
    // (-2, 0, 0).
    kept.transform().SetParent(&parent.transform(), true);
    ExpectNear(kept.transform().position(), {10, 0, 4});
    ExpectNear(kept.transform().localPosition(), {-2, 0, 0});
    ExpectNear(kept.transform().lossyScale(), {1, 1, 1});

    GameObject& local = world.CreateGameObject("Local");
    local.transform().SetLocalPosition({0, 0, 1});
    // With false the local pose stays and the world one follows: (0, 0, 1) is scaled to (0, 0, 2),
    // turned to (2, 0, 0) and moved by the parent to (12, 0, 0).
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
    // Accepting this would close a loop, A under B under A, and a walk up the parents would not
    // end. The call must leave A a root and log once.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(log.CountContaining("own descendant"), 1);
}

// Each change in turn, on one small hierarchy: Root > Mid > Leaf, with the
// leaf watched, and two other roots. A change that may move the leaf or
// change its layer must advance the clock's last watched change; others
// must leave it alone, or the watcher would redo its work every frame.
TEST(Transform, OnlyChangesThatReachAWatchedTransformAdvanceTheLastWatchedChange) {
    World world;
    GameObject& root = world.CreateGameObject("Root");
    GameObject& mid = world.CreateGameObject("Mid");
    GameObject& leaf = world.CreateGameObject("Leaf");
    GameObject& side = world.CreateGameObject("Side");
    GameObject& other = world.CreateGameObject("Other");
    GameObject& holder = world.CreateGameObject("Holder");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    side.transform().SetParent(&mid.transform());
    leaf.transform().Watch();

    struct Step {
        const char* change;
        std::function<void()> apply;
        bool reachesLeaf;
    };
    // The steps build on each other, so their order matters: once the parent is under the holder,
    // moving the old root no longer reaches the leaf. Watches are counted: the leaf starts with
    // one, a second watch and one unwatch leave it watched, and the next unwatch ends it. A layer
    // belongs to its own object, so the parent's does not reach the leaf.
    const Step steps[] = {
        {"an unrelated root moves",
         [&] {
             other.transform().SetPosition({1, 0, 0});
         },
         false},
        {"the leaf's sibling moves",
         [&] {
             side.transform().SetLocalPosition({1, 0, 0});
         },
         false},
        {"the grandparent moves",
         [&] {
             root.transform().SetPosition({2, 0, 0});
         },
         true},
        {"the parent turns", [&] { mid.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0)); }, true},
        {"the leaf is scaled",
         [&] {
             leaf.transform().SetLocalScale({2, 2, 2});
         },
         true},
        {"the leaf's layer changes", [&] { leaf.SetLayer(3); }, true},
        {"the parent's layer changes", [&] { mid.SetLayer(3); }, false},
        {"the parent goes under the holder", [&] { mid.transform().SetParent(&holder.transform()); }, true},
        {"the old grandparent moves",
         [&] {
             root.transform().SetPosition({3, 0, 0});
         },
         false},
        {"the new grandparent moves",
         [&] {
             holder.transform().SetPosition({3, 0, 0});
         },
         true},
        {"a second watch, then one unwatch",
         [&] {
             leaf.transform().Watch();
             leaf.transform().Unwatch();
             holder.transform().SetPosition({4, 0, 0});
         },
         true},
        {"the last unwatch",
         [&] {
             leaf.transform().Unwatch();
             holder.transform().SetPosition({5, 0, 0});
         },
         false},
        {"the watched leaf destroyed with its parent",
         [&] {
             leaf.transform().Watch();
             // This takes the leaf and its sibling along, and leaves the references to all three
             // dangling. A step added after this one must not use them.
             world.DestroyImmediate(mid);
             holder.transform().SetPosition({6, 0, 0});
         },
         false},
    };
    for (const Step& step : steps) {
        const std::uint64_t before = world.changes().lastWatchedChange();
        step.apply();
        EXPECT_EQ(world.changes().lastWatchedChange() != before, step.reachesLeaf) << step.change;
    }
}
