/*
 * Tests how the free look, the follower and the loop volume move cameras, first on small
 * hand-built worlds whose numbers isolate one rule, then on a chase camera and on the garage and
 * arena scenes. Look input is smoothed into a delta that survives between frames, the delta turns
 * the orbit cameras' axes, and an orbit laid over a chase camera is applied after that camera has
 * been placed. The loop volume is driven by physics: a body flying through a trigger changes the
 * follow height over time. Several cases run a frame of zero length first, so that components are
 * running before the measured change.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "engine/camera/OrbitCamera.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "engine/vehicle/VehicleController.h"
#include "game/camera/Follower.h"
#include "game/camera/FreeLookCamera.h"
#include "game/camera/LoopingCameraSwitch.h"
#include "game/state/SceneIndex.h"
#include "GameSceneWorld.h"
#include "StateTestSupport.h"

TEST(FreeLookCamera, OnlyTheLargerSmoothedAxisTurnsActiveCameras) {
    eng::World world;
    world.AddSystem<eng::InputSystem>();
    auto& look = world.CreateGameObject("Look").AddComponent<FreeLookCamera>();
    auto& shown = world.CreateGameObject("Orbit A").AddComponent<eng::OrbitCamera>();
    auto& hidden = world.CreateGameObject("Orbit B").AddComponent<eng::OrbitCamera>();
    // Switched off but kept in the camera list, to show that the list is filtered by activity when
    // the input is applied.
    hidden.gameObject().SetActive(false);
    look.cameras = {&shown, &hidden};
    look.smoothingFactor = 1000.0f;  // no lag, to read the axis rule alone
    look.cameraLookSpeedHorizontal = 100.0f;
    look.cameraLookSpeedVertical = 2.0f;

    // x is the larger axis: 1.0 * 100 * 0.1 s turns 10 degrees, and the 0.2 on y is dropped. In
    // the second call y wins and adds 0.5 * 2 * 0.1 = 0.1 to its starting 0.5, while x stays at
    // 10.
    look.Look({1.0f, 0.2f}, 0.1f);
    EXPECT_FLOAT_EQ(shown.xAxisValue(), 10.0f);
    EXPECT_FLOAT_EQ(shown.yAxisValue(), 0.5f);
    look.Look({0.1f, 0.5f}, 0.1f);
    EXPECT_FLOAT_EQ(shown.xAxisValue(), 10.0f);
    EXPECT_FLOAT_EQ(shown.yAxisValue(), 0.6f);
    EXPECT_EQ(hidden.xAxisValue(), 0.0f) << "an inactive orbit camera does not move";
    EXPECT_EQ(hidden.yAxisValue(), 0.5f);

    look.smoothingFactor = 5.0f;
    // Clears what the earlier calls left in the smoothed delta, so that the step below starts from
    // zero.
    look.smoothedDelta = {};
    look.Look({1.0f, 0.0f}, 0.1f);
    EXPECT_FLOAT_EQ(look.smoothedDelta.x, 0.5f) << "half way there at dt * factor = 0.5";

    // Each frame turns by the look input the scene gives; without one the
    // stick reads as let go.
    look.smoothedDelta = {};
    look.lookInput = [] { return eng::Vector2{0.0f, 1.0f}; };
    // Here the frame itself calls for the input. The delta goes half way from 0 to 1, giving 0.5,
    // and after the input is removed half way back to 0, giving 0.25.
    world.Frame(0.1f);
    EXPECT_FLOAT_EQ(look.smoothedDelta.y, 0.5f);
    look.lookInput = nullptr;
    world.Frame(0.1f);
    EXPECT_FLOAT_EQ(look.smoothedDelta.y, 0.25f);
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
    // Compared with the car's present position and not with the one set above, because the moving
    // body may have travelled on during the frame.
    EXPECT_EQ(follower.transform().position(), target.transform().position());
    EXPECT_NEAR(follower.transform().eulerAngles().y, 45.0f, 0.5f);

    follower.onlyFollowPosition = true;
    target.transform().SetPosition({5.0f, 0.0f, 0.0f});
    world.Frame(0.1f);
    EXPECT_EQ(follower.transform().position(), target.transform().position());
    // The velocity is along z, so x is still exactly what was set. This proves that the new
    // position was copied.
    EXPECT_EQ(follower.transform().position().x, 5.0f);
    EXPECT_NEAR(follower.transform().eulerAngles().y, 45.0f, 0.5f) << "keeps its own rotation";

    // A wheel of the car down: the floor rate, whatever the speed.
    auto& wheels = target.AddComponent<eng::VehicleController>();
    wheels.SetEnabled(false);  // keeps the wheel state set here
    wheels.wheels.resize(4);
    // One grounded wheel out of four is enough to switch to the floor rate.
    wheels.wheels[2].grounded = true;
    follower.vehicle = &wheels;
    follower.onlyFollowPosition = false;
    follower.maxVelLerpOnFloor = 2.5f;  // 2.5 * 0.1 s: a quarter of the way, where the air rate goes half
    target.transform().SetRotation(eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    world.Frame(0.1f);
    // A quarter of the remaining 45 degrees is 11.25, which gives 56.25. The air rate would have
    // gone half way, to 67.5.
    EXPECT_NEAR(follower.transform().eulerAngles().y, 56.25f, 0.5f);
}

namespace {
// A trigger box 4 m wide around the origin with a loop switch on it, wired to a camera that
// follows at height 2. Inside the box the height should move to 5 over 0.5 s.
struct LoopVolume {
    eng::World world;
    // Built from world, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    eng::PhysicsSystem& physics = eng::PhysicsSystem::Of(world);
    eng::VehicleCameraController* camera = nullptr;
    LoopingCameraSwitch* loop = nullptr;

    LoopVolume() {
        world.AddSystem<eng::TweenSystem>();
        // Without gravity the movers keep a straight path through the box and need no ground.
        physics.SetGravity({});
        camera = &world.CreateGameObject("Camera").AddComponent<eng::VehicleCameraController>();
        camera->followHeight = 2.0f;
        eng::GameObject& volume = world.CreateGameObject("Loop");
        volume.AddComponent<eng::BoxCollider>(eng::Vector3{4.0f, 4.0f, 4.0f}).SetTrigger(true);
        loop = &volume.AddComponent<LoopingCameraSwitch>();
        loop->vehicleCamera = camera;
        loop->targetHeight = 5.0f;
        loop->transitionDuration = 0.5f;
    }
    // A body that flies through the volume along z at 10 m/s.
    eng::GameObject& Mover(const char* name, bool vehicle) {
        // The body's front starts at z = -5.5 and meets the box at -2 after 3.5 m, or 0.35 s. Its
        // back leaves at +2 after 8.5 m, or 0.85 s.
        eng::GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition({0.0f, 0.0f, -6.0f});
        auto& body = o.AddComponent<eng::Rigidbody>();
        o.AddComponent<eng::BoxCollider>(eng::Vector3{1.0f, 1.0f, 1.0f});
        // This component is the sole difference between a car and a crate here, so it is what the
        // volume's differing reaction rests on.
        if (vehicle) o.AddComponent<eng::VehicleController>();
        body.SetVelocity({0.0f, 0.0f, 10.0f});
        return o;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.Frame(0.02f);
    }
};
}  // namespace

TEST(LoopingCameraSwitch, AVehicleInsideRaisesTheFollowHeightAndLeavingBringsItBack) {
    LoopVolume v;
    v.world.Frame(0.0f);
    v.Mover("Car", true);
    v.Run(0.9f);  // inside from about 0.35 s to 0.85 s
    // The rise begins at about 0.35 s and takes 0.5 s, so the height is near 5 as the car leaves.
    // The limit of 4 leaves room for the return, which has just begun.
    EXPECT_GT(v.camera->followHeight, 4.0f);
    EXPECT_EQ(v.loop->initialHeight, 2.0f);
    // A further second is twice the transition time, enough for the return to finish.
    v.Run(1.0f);
    EXPECT_NEAR(v.camera->followHeight, 2.0f, 1e-3f);
}

TEST(LoopingCameraSwitch, OtherBodiesOnlyRecordTheHeight) {
    LoopVolume v;
    v.world.Frame(0.0f);
    // Changed after the components have started, so a recorded 2.5 shows that the height is read
    // when the body passes and not at start-up.
    v.camera->followHeight = 2.5f;
    v.Mover("Crate", false);
    v.Run(2.0f);
    EXPECT_EQ(v.camera->followHeight, 2.5f);
    EXPECT_EQ(v.loop->initialHeight, 2.5f);
}

// The action phase's chase camera with the free look on it, as the scene
// places them: the stick swings the camera round the car, letting go
// swings it back behind.
TEST(FreeLookCamera, TurnsTheChaseCameraAroundTheCarAndRecentresWhenReleased) {
    eng::World world;
    world.AddSystem<eng::InputSystem>();
    auto& car = world.CreateGameObject("Car");
    auto& chase = world.CreateGameObject("Main Camera");
    auto& controller = chase.AddComponent<eng::VehicleCameraController>();
    controller.target = &car.transform();
    controller.followDistance = 7.5f;
    auto& orbit = chase.AddComponent<eng::OrbitCamera>();
    orbit.turnsPlacedCamera = true;
    orbit.follow = &car.transform();
    // The turn has to follow the placing in the same frame. Done earlier, it would be overwritten
    // when the controller sets the camera's position.
    controller.cameraPlaced.Subscribe([&orbit](float) { orbit.TurnPlaced(); });
    auto& look = world.CreateGameObject("Look").AddComponent<FreeLookCamera>();
    look.cameras = {&orbit};
    look.cameraLookSpeedHorizontal = 150.0f;
    look.recenter = true;

    world.Frame(0.02f);
    const eng::Vector3 behind = chase.transform().position();
    EXPECT_LT(behind.z, -7.0f) << "behind a car facing +z";
    for (int i = 0; i < 60; ++i) {
        look.Look({1.0f, 0.0f}, 0.02f);
        world.Frame(0.02f);
    }
    // The upper limit also protects the comparison below: atan2 answers between -180 and 180
    // degrees, so it matches the axis only while that stays under 180.
    ASSERT_GT(orbit.xAxisValue(), 60.0f);
    ASSERT_LT(orbit.xAxisValue(), 180.0f);
    const eng::Vector3 turned = chase.transform().position();
    // The angle about the car, which stands at the origin, measured from straight behind it. A
    // camera at x = 0, z = -7.5 gives 0, and one at x = -7.5, z = 0 gives 90.
    const float swung = std::atan2(-turned.x, -turned.z) * eng::Mathf::Rad2Deg;
    EXPECT_NEAR(swung, orbit.xAxisValue(), 1.0f) << "swung round to the car's left as the view turns right";
    EXPECT_NEAR(std::hypot(turned.x, turned.z), std::hypot(behind.x, behind.z), 0.2f) << "still as far from the car";

    for (int i = 0; i < 150; ++i) {
        look.Look({0.0f, 0.0f}, 0.02f);
        world.Frame(0.02f);
    }
    // DeltaAngle measures across the wrap, so an axis value of 359.5 counts as half a degree from
    // zero.
    EXPECT_NEAR(eng::Mathf::DeltaAngle(orbit.xAxisValue(), 0.0f), 0.0f, 1.0f) << "recentred after letting go";
    EXPECT_NEAR(chase.transform().position().x, behind.x, 0.1f);

    // Without recentring (the garage's views), a turned view stays turned.
    look.recenter = false;
    for (int i = 0; i < 30; ++i) {
        look.Look({1.0f, 0.0f}, 0.02f);
        world.Frame(0.02f);
    }
    const float kept = orbit.xAxisValue();
    // The same 3 s that were enough to recentre above, so a view that still swung back would show
    // it here.
    for (int i = 0; i < 150; ++i) world.Frame(0.02f);
    EXPECT_GE(orbit.xAxisValue(), kept) << "the smoothed input's tail still turns it on, nothing turns it back";
}

// The garage and the arena hand their free look the car's look stick: held
// to one side, it turns the view on show.
TEST(FreeLookCamera, TheScenesTurnTheirViewByTheRightStick) {
    for (const int scene : {SceneIndex::kGarage, SceneIndex::kActionPhase}) {
        // Data folder and world are made anew for each scene, so the garage run leaves nothing
        // behind for the arena.
        TempDataDir dir;
        eng::World world;
        PrepareGameSceneWorld(world);
        auto& input = world.AddSystem<eng::InputSystem>();
        world.scenes().LoadSceneNow(scene);
        for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
        FreeLookCamera* look = world.FindFirst<FreeLookCamera>();
        ASSERT_TRUE(look) << scene;
        // The list may hold cameras that are not on show. The one active in the hierarchy is the
        // one whose angle the player sees, so it is the one measured.
        eng::OrbitCamera* shown = nullptr;
        for (const auto& camera : look->cameras)
            if (camera.get() && camera->gameObject().activeInHierarchy()) shown = camera.get();
        ASSERT_TRUE(shown) << scene;
        const float before = shown->xAxisValue();
        input.SetControl("<Gamepad>/rightStick", eng::Vector2{1.0f, 0.0f});
        // Half a second of full stick turns at most 45 degrees in the garage and 75 in the arena.
        // Both are under 180, so the signed shortest angle still tells the direction.
        for (int i = 0; i < 30; ++i) world.Frame(1 / 60.0f);
        // The garage turns at 90 degrees per second of full stick, the arena
        // at 150; the smoothing takes the first few frames.
        EXPECT_GT(eng::Mathf::DeltaAngle(before, shown->xAxisValue()), 15.0f) << scene;
    }
}
