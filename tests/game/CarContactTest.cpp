#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "game/action/CarContacts.h"
#include "game/action/CarRespawn.h"
#include "game/action/DomoForceApplier.h"
#include "game/action/MinigameManager.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/camera/CameraShakeManager.h"
#include "game/camera/VehicleCameraShake.h"
#include "game/state/ContactTags.h"
#include "RocketCarFixture.h"

namespace {

// The rocket car with its contacts, a coin farming manager, a water
// respawn with one point, and a shaking follow camera.
struct CarContactTest : RocketCarFixture {
    CarContactTest() {
        world.MakeCurrent();
        farming = &world.CreateGameObject("Farming").AddComponent<SoftCurrencyFarmingManager>();
        farming->scValue = 5;
        farming->scTimeValue = 2;
        GameObject& points = world.CreateGameObject("Respawn Points");
        world.CreateGameObject("Bank").transform().SetParent(&points.transform(), false);
        respawn = &world.CreateGameObject("Respawn").AddComponent<CarRespawn>();
        respawn->repawnPointsParent = &points;
        respawn->minigameManager = &world.CreateGameObject("Minigames").AddComponent<MinigameManager>();
        GameObject& camera = world.CreateGameObject("Camera");
        camera.AddComponent<eng::VehicleCameraController>();
        shake = &camera.AddComponent<VehicleCameraShake>();
        contacts = &car->AddComponent<CarContacts>();
        contacts->pSPrefabMetalImpact = {"Sparks", [](eng::GameObject&) {}};
        Begin();
    }
    using GameObject = eng::GameObject;

    // Returns the collider so a test can pass it to the handler itself, choosing the tag and layer
    // that decide how the contact is treated.
    eng::Collider& Trigger(const char* tag, int layer) {
        GameObject& o = world.CreateGameObject(tag);
        o.SetTag(tag);
        o.SetLayer(layer);
        o.transform().SetPosition({3.0f, 1.0f, 7.0f});
        auto& c = o.AddComponent<eng::SphereCollider>(1.0f);
        c.SetTrigger(true);
        return c;
    }

    // A hit at `speed` m/s with two contact points.
    eng::Collision Hit(float speed) {
        eng::Collision hit;
        // The factors 0.6 and 0.8 make the vector's length equal the speed, as 0.36 + 0.64 = 1: a
        // speed of 10 gives (0, -6, 8).
        hit.relativeVelocity = {0.0f, -speed * 0.6f, speed * 0.8f};
        hit.contacts = {{{1.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f}}, {{-1.0f, 0.0f, 2.0f}, {0.0f, 1.0f, 0.0f}}};
        return hit;
    }

    int SparksAlive() const {
        int n = 0;
        // Counts only top-level objects with the name a spawned copy of the sparks gets.
        for (GameObject* root : world.roots())
            if (root->name() == "Sparks(Clone)") ++n;
        return n;
    }

    SoftCurrencyFarmingManager* farming = nullptr;
    CarRespawn* respawn = nullptr;
    VehicleCameraShake* shake = nullptr;
    CarContacts* contacts = nullptr;
};

}  // namespace

TEST_F(CarContactTest, ACoinCountsOnlyOnThePickupLayerAndIsSwitchedOffBeforeItIsReported) {
    eng::Collider& stray = Trigger("SoftCurrency", 0);
    contacts->OnTriggerEnter(stray);
    EXPECT_TRUE(stray.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(farming->timer, 0.0f);

    eng::Collider& coin = Trigger("SoftCurrency", static_cast<int>(ContactLayer::Pickup));
    contacts->OnTriggerEnter(coin);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(farming->SoftCurrencyCollected, 5.0f);
    EXPECT_GT(farming->timer, 0.0f);
    // The same coin again (a second collider of the car) adds nothing.
    contacts->OnTriggerEnter(coin);
    EXPECT_FLOAT_EQ(farming->SoftCurrencyCollected, 5.0f);
}

// A coin in a scene that has no one to count it is the builder's fault:
// a test build stops on it, a Release build logs it and only takes the coin.
TEST_F(CarContactTest, ACoinWithNoFarmingManagerStopsATestBuildAndIsLoggedInRelease) {
    contacts->softCurrencyFarmingManager.reset();
    eng::Collider& coin = Trigger("SoftCurrency", static_cast<int>(ContactLayer::Pickup));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(contacts->OnTriggerEnter(coin), "a coin in a scene without a SoftCurrencyFarmingManager");

    const bool fatal = eng::Assert::Fatal();
    eng::Assert::SetFatal(false);
    eng::LogCapture log;
    contacts->OnTriggerEnter(coin);
    eng::Assert::SetFatal(fatal);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(farming->SoftCurrencyCollected, 0.0f);
    EXPECT_EQ(log.CountContaining("Assertion failed: a coin in a scene without a SoftCurrencyFarmingManager"), 1);
}

// A car left standing in an entry point's zone when the scene goes (a
// play won on its pad, then back to the garage) sees the zone leave after
// the manager has gone: no fault. A car that never had a manager still
// stops a test build when it leaves a zone.
TEST_F(CarContactTest, LeavingAZoneAfterTheManagerWentIsNoFault) {
    GameObject& entryPoint = world.CreateGameObject("EntryPoint");
    eng::Collider& zone = Trigger("EntryPoint Zone", 0);
    zone.transform().SetParent(&entryPoint.transform());
    contacts->minigameManager = world.FindFirst<MinigameManager>();
    world.Destroy(contacts->minigameManager->gameObject());
    world.Frame(0.02f);
    ASSERT_FALSE(contacts->minigameManager);
    contacts->OnTriggerExit(zone);

    contacts->minigameManager.reset();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(contacts->OnTriggerExit(zone), "an entry point zone in a scene without a MinigameManager");
}

TEST_F(CarContactTest, WaterOnAnyLayerStartsTheRespawn) {
    contacts->OnTriggerEnter(Trigger("water", 5));
    EXPECT_TRUE(respawn->respawnRunning());
    EXPECT_TRUE(rocket->carIsInWater);
}

TEST_F(CarContactTest, ImpactsShakeByStrengthAndOnlyMiddlingOnesThrowSparks) {
    struct Case {
        float speed;
        float intensity;  // 0: no shake
        int sparks;
    };
    const float min = CameraShakeManager::Lookup(CameraShakeManager::ShakeType::CollisionMin)->intensity;
    const float medium = CameraShakeManager::Lookup(CameraShakeManager::ShakeType::CollisionMedium)->intensity;
    const float max = CameraShakeManager::Lookup(CameraShakeManager::ShakeType::CollisionMax)->intensity;
    const Case cases[] = {{10.0f, 0.0f, 0},   {10.5f, min, 0}, {20.0f, min, 0},
                          {30.0f, medium, 2}, {30.5f, max, 0}, {60.0f, max, 0}};
    for (const Case& c : cases) {
        shake->m_shakeTimer = 0.0f;
        shake->shakeIntensity = 0.0f;
        const int before = SparksAlive();
        contacts->OnCollisionEnter(Hit(c.speed));
        EXPECT_FLOAT_EQ(shake->shakeIntensity, c.intensity) << c.speed;
        EXPECT_EQ(shake->m_shakeTimer > 0.0f, c.intensity > 0.0f) << c.speed;
        EXPECT_EQ(SparksAlive() - before, c.sparks) << c.speed;
    }
    // The sparks go after three seconds.
    ASSERT_GT(SparksAlive(), 0);
    Frame(155);
    EXPECT_EQ(SparksAlive(), 0);
}

// However gently the car touches a dome, it is thrown back along the
// contact normal, and the camera still shakes by the strength of the hit.
TEST_F(CarContactTest, ADomeThrowsTheCarBackWhateverTheStrengthOfTheHit) {
    world.CreateGameObject("Domo Force").AddComponent<DomoForceApplier>().forceMagnitude = 20000.0f;
    GameObject& dome = world.CreateGameObject("Domo");
    dome.SetTag("Domo");
    dome.transform().SetPosition({0.0f, 0.0f, 30.0f});
    auto& shell = dome.AddComponent<eng::SphereCollider>(6.0f);
    // Taken once before both hits, so each is compared with the car's speed before it met the
    // dome.
    const eng::Vector3 before = rb->velocity();
    // 3 is too weak to shake the camera and 25 falls in the medium band, yet both must throw the
    // car back.
    for (float speed : {3.0f, 25.0f}) {
        eng::Collision hit = Hit(speed);
        hit.collider = &shell;
        hit.gameObject = &dome;
        // Points the first contact's normal against the car's travel along +z, so being thrown
        // back shows as a drop in z velocity.
        hit.contacts.front().normal = {0.0f, 0.0f, -1.0f};
        shake->shakeIntensity = 0.0f;
        contacts->OnCollisionEnter(hit);
        // The push reaches the body's velocity only once a frame has run.
        Frame();
        EXPECT_LT(rb->velocity().z, before.z - 1.0f) << speed;
        EXPECT_LT(eng::Time::timeScale(), 1.0f) << speed;
    }
    // Reads the result of the last hit, the one at 25, since the intensity is cleared before each.
    EXPECT_FLOAT_EQ(shake->shakeIntensity,
                    CameraShakeManager::Lookup(CameraShakeManager::ShakeType::CollisionMedium)->intensity);
}
