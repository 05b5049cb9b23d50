/*
 * Exercises CarRespawn on the rocket car: falling into water, meeting water again, choosing the
 * nearest point and leaving the arena's limits. The fixture wires car, fader, points and respawn
 * together before Begin; the tests then call WaterRespawn or move the car, and step frames until
 * it stands over the East point. Time is measured by counting frames, so the expected 1.5 s is the
 * 1 s in the water plus the 0.5 s fade, both set in the constructor.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "game/action/CarRespawn.h"
#include "game/action/MinigameManager.h"
#include "game/startup/FadeTransition.h"
#include "RocketCarFixture.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// The rocket car floating free of gravity, a fader with a 0.5 s fade, and
// a respawn whose points sit on the pool's banks.
struct CarRespawnTest : RocketCarFixture {
    CarRespawnTest() {
        world.MakeCurrent();
        world.AddSystem<eng::TweenSystem>();
        rb->SetUseGravity(false);
        car->transform().SetPosition({8.0f, 0.0f, 1.0f});
        GameObject& fader = world.CreateGameObject("Fader");
        auto& fade = fader.AddComponent<FadeTransition>();
        fade.fadePanel = &world.CreateGameObject("Panel").AddComponent<eng::Image>();
        fade.fadeDuration = 0.5f;
        points = &world.CreateGameObject("Respawn Points");
        east = &Point(*points, "East", {10.0f, 0.0f, 0.0f}, 90.0f);
        Point(*points, "West", {-10.0f, 0.0f, 0.0f}, 270.0f);
        respawn = &world.CreateGameObject("Respawn").AddComponent<CarRespawn>();
        respawn->repawnPointsParent = points;
        respawn->minigameManager = &world.CreateGameObject("Minigames").AddComponent<MinigameManager>();
        respawn->yOffsetRespawn = 3.0f;
        respawn->tiempoEnElAgua = 1.0f;
        respawn->efectoDeColision = {"Splash", [](GameObject&) {}};
        Begin();
    }
    // The fader lives in this test's world, so the static pointer must not outlast it into the
    // next test.
    ~CarRespawnTest() override { FadeTransition::instance = nullptr; }

    // The pose is set after parenting and is local to `parent`; a point under East is therefore
    // offset and turned with East.
    GameObject& Point(GameObject& parent, const char* name, Vector3 at, float yaw) {
        GameObject& p = world.CreateGameObject(name);
        p.transform().SetParent(&parent.transform(), false);
        p.transform().SetLocalPosition(at);
        p.transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        return p;
    }

    int Splashes() const {
        int n = 0;
        for (GameObject* root : world.roots())
            if (root->name() == "Splash(Clone)") ++n;
        return n;
    }
    // East at (10, 0, 0) raised by yOffsetRespawn 3 gives (10, 3, 0). The car starts about 3.7 m
    // from there, so this cannot hold before it is moved.
    bool AtEastBank() const { return Vector3::Distance(car->transform().position(), {10.0f, 3.0f, 0.0f}) < 0.05f; }

    GameObject* points = nullptr;
    GameObject* east = nullptr;
    CarRespawn* respawn = nullptr;
};

}  // namespace

TEST_F(CarRespawnTest, TheCarSinksWithoutControlThenDropsOntoTheNearestBankIntoAForcedSmash) {
    rb->SetVelocity({3.0f, -2.0f, 0.0f});
    rb->SetAngularVelocity({0.0f, 2.0f, 0.0f});
    // From (8, 0, 1) East is about 2.2 m away and West about 18 m, so East is the bank to expect.
    respawn->WaterRespawn({8.0f, -0.5f, 1.0f});
    EXPECT_TRUE(rocket->carIsInWater);
    EXPECT_EQ(Splashes(), 1);
    Frame();
    EXPECT_FALSE(rocket->areSkillsEnabled);
    EXPECT_FALSE(controller->vehicleControlEnabled);

    // In the water for 1 s, then 0.5 s under the dark panel.
    int frames = 0;
    // The cap turns a respawn that never arrives into a failed assertion instead of an endless
    // loop.
    while (!AtEastBank() && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(AtEastBank());
    EXPECT_NEAR(frames * kStep, 1.5f, 0.1f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 0.5f);
    // Only the linear velocity is cleared.
    EXPECT_LT(rb->velocity().magnitude(), 0.2f);
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 0.2f);
    EXPECT_FALSE(rocket->carIsInWater);
    EXPECT_FALSE(rocket->areSkillsEnabled);

    Frame(26);
    EXPECT_TRUE(rocket->areSkillsEnabled);
    EXPECT_TRUE(controller->vehicleControlEnabled);
    // Either flag will do, since by this frame the forced smash may be waiting or already under
    // way.
    EXPECT_TRUE(rocket->isSmashBeingForced || rocket->isSmashing);
    EXPECT_FALSE(respawn->respawnRunning());
}

TEST_F(CarRespawnTest, WaterMetAgainDuringARespawnNeitherSplashesNorRestartsIt) {
    respawn->WaterRespawn({8.0f, -0.5f, 1.0f});
    Frame(40);
    respawn->WaterRespawn({8.0f, -0.5f, 1.0f});
    EXPECT_EQ(Splashes(), 1);
    // Counting goes on from the first call's 40 frames; a respawn restarted by the second call
    // would land that much too late.
    int frames = 40;
    while (!AtEastBank() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames * kStep, 1.5f, 0.1f);
}

TEST_F(CarRespawnTest, TheNearestActivePointAtAnyDepthWinsAndATieGoesToTheEarlierOne) {
    GameObject& nested = Point(*east, "Nested", {}, 0.0f);
    nested.transform().SetPosition({10.0f, 0.0f, 20.0f});
    GameObject& hidden = Point(*points, "Hidden", {0.0f, 0.0f, 50.0f}, 0.0f);
    hidden.SetActive(false);
    // Start is run again by hand to gather the points added since the fixture was built: East,
    // West and Nested, without the inactive one.
    respawn->Start();
    ASSERT_EQ(respawn->respawnPoints().size(), 3u);
    // East and West are both 10 m from the origin and Nested about 22 m, so the tie goes to East,
    // which was created first.
    EXPECT_EQ(respawn->GetClosestTeleportPoint({0.0f, 0.0f, 0.0f})->gameObject().name(), "East");
    EXPECT_EQ(respawn->GetClosestTeleportPoint({9.0f, 0.0f, 18.0f}), &nested.transform());
    // Hidden is only 1 m away but inactive; Nested at about 31 m beats East at about 50 m.
    EXPECT_EQ(respawn->GetClosestTeleportPoint({0.0f, 0.0f, 49.0f})->gameObject().name(), "Nested");
}

// A car thrown over the perimeter or through the floor comes back to the
// nearest bank, logged: below the floor at once, beside the arena after a
// moment out there.
TEST_F(CarRespawnTest, ACarThatLeavesTheArenaComesBack) {
    struct Case {
        const char* name;
        Vector3 at;
        float backWithin;  // seconds until the way back starts
    };
    // With these limits, y = -25 is 5 m under the floor and x = 60 is 10 m past the side.
    respawn->limiteInferior = {-50.0f, -20.0f, -50.0f};
    respawn->limiteSuperior = {50.0f, 200.0f, 50.0f};
    for (const Case c : {Case{"below the floor", {12.0f, -25.0f, 0.0f}, 0.0f},
                         Case{"over the wall", {60.0f, 2.0f, 0.0f}, respawn->tiempoFueraDelLimite}}) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        car->transform().SetPosition(c.at);
        // For the car beside the arena this stops two frames short of its allowed time, and the
        // three frames below carry it one frame past.
        Frame(static_cast<int>(c.backWithin / kStep) - 2);
        EXPECT_FALSE(respawn->respawnRunning()) << "not yet";
        Frame(3);
        EXPECT_TRUE(respawn->respawnRunning());
        EXPECT_EQ(log.Count("The car left the arena; back at East"), 1);
        EXPECT_FALSE(rocket->carIsInWater) << "no water on the way back from outside";
        int frames = 0;
        while (!AtEastBank() && frames < 150) {
            Frame();
            ++frames;
        }
        EXPECT_TRUE(AtEastBank());
        // Both cases share one car and one respawn, so the first must have finished before the
        // next moves the car.
        Frame(60);
        EXPECT_FALSE(respawn->respawnRunning());
    }
}
