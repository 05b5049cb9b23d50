#include <gtest/gtest.h>

#include "engine/camera/OrbitCamera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/FreeLookCamera.h"
#include "game/camera/Follower.h"

TEST(FreeLookCamera, OnlyTheLargerSmoothedAxisTurnsActiveCameras) {
    eng::World world;
    world.AddSystem<eng::InputSystem>();
    auto& look = world.CreateGameObject("Look").AddComponent<FreeLookCamera>();
    auto& shown = world.CreateGameObject("Orbit A").AddComponent<eng::OrbitCamera>();
    auto& hidden = world.CreateGameObject("Orbit B").AddComponent<eng::OrbitCamera>();
    hidden.gameObject().SetActive(false);
    look.cameras = {&shown, &hidden};
    look.smoothingFactor = 1000.0f;  // no lag, to read the axis rule alone
    look.cameraLookSpeedHorizontal = 100.0f;
    look.cameraLookSpeedVertical = 2.0f;

    look.Look({1.0f, 0.2f}, 0.1f);
    EXPECT_FLOAT_EQ(shown.xAxisValue(), 10.0f);
    EXPECT_FLOAT_EQ(shown.yAxisValue(), 0.5f);
    look.Look({0.1f, 0.5f}, 0.1f);
    EXPECT_FLOAT_EQ(shown.xAxisValue(), 10.0f);
    EXPECT_FLOAT_EQ(shown.yAxisValue(), 0.6f);
    EXPECT_EQ(hidden.xAxisValue(), 0.0f) << "an inactive orbit camera does not move";
    EXPECT_EQ(hidden.yAxisValue(), 0.5f);

    look.smoothingFactor = 5.0f;
    look.smoothedDelta = {};
    look.Look({1.0f, 0.0f}, 0.1f);
    EXPECT_FLOAT_EQ(look.smoothedDelta.x, 0.5f) << "half way there at dt * factor = 0.5";
}

TEST(Follower, CopiesThePositionAndFollowsTheRotationByGroundAndSpeed) {
    eng::World world;
    eng::PhysicsSystem::Of(world);
    auto& target = world.CreateGameObject("Car");
    auto& body = target.AddComponent<eng::Rigidbody>();
    body.SetUseGravity(false);
    auto& follower = world.CreateGameObject("Rig").AddComponent<Follower>();
    follower.influencer = &target.transform();
    follower.rb = &body;
    follower.maxVelLerpOnAir = 0.5f;
    world.Frame(0.0f);
    target.transform().SetPositionAndRotation({1.0f, 2.0f, 3.0f}, eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    body.SetVelocity({0.0f, 0.0f, 10.0f});  // 10 m/s * 0.5 * 0.1 s: half way
    world.Frame(0.1f);
    EXPECT_EQ(follower.transform().position(), target.transform().position());
    EXPECT_NEAR(follower.transform().eulerAngles().y, 45.0f, 0.5f);

    follower.onlyFollowPosition = true;
    target.transform().SetPosition({5.0f, 0.0f, 0.0f});
    world.Frame(0.1f);
    EXPECT_EQ(follower.transform().position(), target.transform().position());
    EXPECT_EQ(follower.transform().position().x, 5.0f);
    EXPECT_NEAR(follower.transform().eulerAngles().y, 45.0f, 0.5f) << "keeps its own rotation";
}
