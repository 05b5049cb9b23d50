/*
 * Follows a camera shake from its trigger to the camera's position. The manager turns a kind into
 * a duration and an intensity and passes them to the shake component registered with it, which
 * then offsets the camera in x and y by an amount that fades with its timer. The registration is
 * shared by all worlds in the process, so the cases run a frame after adding a component before
 * they trigger anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "game/camera/CameraShakeManager.h"
#include "game/camera/VehicleCameraShake.h"

using ShakeType = CameraShakeManager::ShakeType;

TEST(CameraShake, EachKindPassesItsDurationAndIntensity) {
    eng::World world;
    auto& shake = world.CreateGameObject("Camera").AddComponent<VehicleCameraShake>();
    world.Frame(0.0f);
    struct Case {
        ShakeType type;
        float duration;
        float intensity;
    };
    const Case cases[] = {
        {ShakeType::SmashInit, 0.2f, 0.3f},
        {ShakeType::SmashEnd, 0.5f, 0.3f},
        {ShakeType::RocketImpulse, 0.3f, 0.3f},
        {ShakeType::CollisionMin, 0.1f, 0.1f},
        {ShakeType::CollisionMedium, 0.2f, 0.25f},
        {ShakeType::CollisionMax, 0.2f, 0.35f},
        {ShakeType::JumpFirst, 0.2f, 0.35f},
        {ShakeType::JumpSecond, 0.15f, 0.2f},
        {ShakeType::Water, 0.3f, 0.5f},
    };
    // No time passes between the triggers, so the previous shake is still running each time. Going
    // from 0.5 s to 0.3 s shows that a shorter shake replaces a longer one too.
    for (const Case& c : cases) {
        CameraShakeManager::TriggerShake(c.type);
        EXPECT_EQ(shake.shakeDuration, c.duration) << static_cast<int>(c.type);
        EXPECT_EQ(shake.m_shakeTimer, c.duration) << "a new shake restarts the timer";
        EXPECT_EQ(shake.shakeIntensity, c.intensity) << static_cast<int>(c.type);
    }
    // The value 9 matches no kind, and Lookup answers with an empty optional instead of some
    // default shake.
    EXPECT_FALSE(CameraShakeManager::Lookup(static_cast<ShakeType>(9)).has_value());
}

TEST(CameraShake, ShakesFadeOutAndNeverExceedTheirIntensity) {
    eng::World world;
    auto& camera = world.CreateGameObject("Camera");
    auto& shake = camera.AddComponent<VehicleCameraShake>();
    world.Frame(0.0f);
    CameraShakeManager::TriggerShake(ShakeType::Water);
    const float dt = 0.01f;
    for (int frame = 1; frame <= 35; ++frame) {
        world.Frame(dt);
        // Placing the camera anew each frame keeps the offsets from adding up, so the difference
        // measured below belongs to this frame alone.
        camera.transform().SetPosition({0.0f, 2.0f, 0.0f});  // as the follow camera places it
        shake.ApplyShake(dt);
        eng::Vector3 offset = camera.transform().position() - eng::Vector3{0.0f, 2.0f, 0.0f};
        EXPECT_EQ(offset.z, 0.0f);
        // The strength falls with the time left: after 15 frames, 0.15 of the 0.3 s remain, so 0.5
        // has become 0.25.
        const float bound = frame >= 15 ? 0.25f : 0.5f;  // halfway through, at most half
        EXPECT_LE(std::fabs(offset.x), bound + 1e-5f) << frame;
        EXPECT_LE(std::fabs(offset.y), bound + 1e-5f) << frame;
        // Frame 30 is the 0.3 s mark. The loop runs on to 35 to show that the camera then stays
        // still.
        if (frame >= 30) {
            EXPECT_LT(offset.magnitude(), 1e-6f) << "after 0.3 s the camera is not offset";
        }
    }
}

TEST(CameraShake, NoLiveControllerWarnsAndASwitchedOffShakeIsSilent) {
    {
        // This world ends with the block and takes the registered component with it, while the
        // manager's static record lives on and has to notice.
        eng::World world;
        world.CreateGameObject("Camera").AddComponent<VehicleCameraShake>();
        world.Frame(0.0f);
    }
    eng::LogCapture log;
    CameraShakeManager::TriggerShake(ShakeType::RocketImpulse);
    EXPECT_EQ(log.Count("Camera controller not registered!"), 1) << "the registered camera is gone";

    eng::World world;
    auto& shake = world.CreateGameObject("Camera").AddComponent<VehicleCameraShake>();
    world.Frame(0.0f);
    shake.enableShake = false;
    // Drops the warning from the first half, so that the empty log below speaks for the
    // switched-off shake alone.
    log.Clear();
    CameraShakeManager::TriggerShake(ShakeType::Water);
    EXPECT_EQ(shake.m_shakeTimer, 0.0f);
    EXPECT_TRUE(log.entries().empty());
}

TEST(CameraShake, TheFollowCameraIsShakenAfterItIsPlaced) {
    eng::World world;
    auto& car = world.CreateGameObject("Car");
    auto makeCamera = [&](const char* name) {
        auto& cam = world.CreateGameObject(name);
        cam.AddComponent<eng::VehicleCameraController>().target = &car.transform();
        return &cam;
    };
    // Both cameras follow the same car with the same settings, so any difference between their
    // positions comes from the shake.
    eng::GameObject* steady = makeCamera("Steady");
    eng::GameObject* shaken = makeCamera("Shaken");
    shaken->AddComponent<VehicleCameraShake>();
    world.Frame(0.0f);
    CameraShakeManager::TriggerShake(ShakeType::Water);
    float largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        world.Frame(0.01f);
        const eng::Vector3 offset = shaken->transform().position() - steady->transform().position();
        EXPECT_EQ(offset.z, 0.0f);
        largest = std::max(largest, std::max(std::fabs(offset.x), std::fabs(offset.y)));
    }
    // Guards against a shake that is never applied, which the upper limits alone would let pass.
    EXPECT_GT(largest, 0.01f);
    EXPECT_LE(largest, 0.5f);
    // The 40 frames last 0.4 s, beyond the 0.3 s shake, so the two cameras must have come together
    // again.
    EXPECT_LT((shaken->transform().position() - steady->transform().position()).magnitude(), 1e-5f)
        << "the offset is not carried into later frames";
}
