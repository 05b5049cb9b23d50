#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "game/action/MinigameTargetMarker.h"
#include "game/action/SightLog.h"
#include "MinigameFixture.h"

namespace {

// The HUD's marker as the builder makes it, with a beacon, a main camera
// placed by hand, and a chase camera that follows nothing, so that only
// the focus the marker gives it changes.
class MinigameTargetMarkerTest : public MinigameFixture {
protected:
    void Start() {
        MinigameFixture::Start();
        eng::GameObject& eye = world.CreateGameObject("Main Camera");
        camera = &eye.AddComponent<eng::Camera>();
        chase = &world.CreateGameObject("Chase").AddComponent<eng::VehicleCameraController>();
        marker().car = &car->transform();
        marker().beacon = &world.CreateGameObject("Beacon");
        marker().cameras = {chase};
        marker().colours = {{1, 0, 0, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
    }
    MinigameTargetMarker& marker() { return *world.FindFirst<MinigameTargetMarker>(); }
    // The camera at `from`, looking at `at`, and a frame drawn.
    void Look(eng::Vector3 from, eng::Vector3 at) {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(at);
        world.Frame(kFrame);
    }
    eng::Vector2 ArrowAt() { return marker().edgeArrow->GetComponent<eng::RectTransform>()->anchoredPosition(); }

    eng::Camera* camera = nullptr;
    eng::VehicleCameraController* chase = nullptr;
};

// A course's next ring carries the beacon and the chase camera's focus; in
// view no arrow shows, out of view the arrow sits on the screen's edge on
// the ring's side, in the race's colour; the next ring takes over once the
// first is passed, and nothing is left when the race ends.
TEST_F(MinigameTargetMarkerTest, TheNextRingCarriesTheBeaconAndTheArrowPointsToItOffScreen) {
    Start();
    world.Frame(kFrame);
    EXPECT_FALSE(marker().target()) << "no minigame, no target";
    EXPECT_FALSE(marker().beacon->activeSelf());
    StartAt(race());
    const eng::Vector3 first = race().collectablesPositionsCurrent[0];
    Look(first + eng::Vector3{0, 3, -15}, first);
    ASSERT_TRUE(marker().target());
    EXPECT_EQ(*marker().target(), first);
    EXPECT_TRUE(marker().beacon->activeSelf());
    EXPECT_EQ(marker().beacon->transform().position(), first);
    EXPECT_FALSE(marker().arrowShown()) << "the ring is in view";
    ASSERT_TRUE(chase->focus);
    EXPECT_EQ(*chase->focus, first);

    struct Case {
        const char* side;
        eng::Vector3 lookAt;  // from 5 m north of the ring, so that it lies on this side
        float x, y;           // the side of the screen's centre the arrow should sit on, along each axis (0: either)
    };
    for (const Case c :
         {Case{"right (looking east)", {30, 0, 0}, 1, 0}, Case{"left (looking west)", {-30, 0, 0}, -1, 0},
          Case{"behind (looking north)", {0, 0, 30}, 0, -1}}) {
        SCOPED_TRACE(c.side);
        Look(first + eng::Vector3{0, 0, 5}, first + eng::Vector3{0, 0, 5} + c.lookAt);
        EXPECT_TRUE(marker().arrowShown());
        const eng::Vector2 at = ArrowAt();
        if (c.x != 0) {
            EXPECT_GT(at.x * c.x, 400.0f) << "at the edge: " << at.x;
        }
        if (c.y != 0) {
            EXPECT_GT(at.y * c.y, 200.0f) << "at the edge: " << at.y;
        }
        EXPECT_EQ(marker().edgeArrowImage->color(), marker().colours[race().miniGameType]);
    }

    Reach(race().collectablePrefabInst);
    world.Frame(kFrame);
    EXPECT_EQ(*marker().target(), race().collectablesPositionsCurrent[1]);
    FallIntoWater();
    world.Frame(kFrame);
    EXPECT_FALSE(marker().target());
    EXPECT_FALSE(marker().beacon->activeSelf());
    EXPECT_FALSE(marker().arrowShown());
    EXPECT_FALSE(chase->focus) << "the chase camera follows the car alone again";
}

// The boxes stand all at once: the next target is the nearest one still
// standing, and a red one only when nothing else is left near.
TEST_F(MinigameTargetMarkerTest, TheNextBoxIsTheNearestStandingOneThatIsNotRed) {
    Start();
    StartAt(destruction());
    car->transform().SetPosition({19, 1, 10});  // beside the red box at x = 20
    world.Frame(kFrame);
    ASSERT_TRUE(marker().target());
    EXPECT_EQ(*marker().target(), (eng::Vector3{15, 1, 10})) << "the green box, not the red one beside the car";
    Touch("GreenBox", false, true);
    world.Frame(kFrame);
    EXPECT_EQ(*marker().target(), (eng::Vector3{10, 1, 10}));
}

// Once a second the log says where the car is and, while a minigame runs,
// its clock and the target marked, with a box's colour: a script playing
// in a window sees by it.
TEST_F(MinigameTargetMarkerTest, TheLogSaysEachSecondWhereTheCarAndTheMarkedTargetAre) {
    Start();
    marker().gameObject().AddComponent<SightLog>().marker = &marker();
    car->transform().SetPosition({1, 2, 3});
    for (int i = 0; i < 50; ++i) world.Frame(kFrame);
    EXPECT_EQ(log.CountContaining("Sight: car 1.0 2.0 3.0 facing 0.00 1.00 speed 0.0 wheels 0"), 1);
    EXPECT_EQ(log.CountContaining("clock"), 0) << "no minigame, no target";

    car->transform().SetPosition({19, 1, 10});
    StartAt(destruction());
    for (int i = 0; i < 100; ++i) world.Frame(kFrame);
    EXPECT_EQ(log.CountContaining("Sight: car"), 3) << "once a second";
    EXPECT_EQ(log.CountContaining("; clock "), 2);
    EXPECT_EQ(log.CountContaining("; GreenBox 15.0 1.0 10.0, 4 m"), 2) << "the nearest box that is not red";
}

}  // namespace
