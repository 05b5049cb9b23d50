/*
 * Checks what the garage shows as the player pages through cars and wheels, how the platform turns
 * and which camera set is on. Each fixture hands a `buildGarage` callback to GarageFixture in
 * SetUp, and a test that needs particular saved data edits `record` before Start, so the
 * components begin from it. The tests then call the components directly, step time where motion
 * matters, and read back labels, transforms and indices. Car paging leads on to the wheel
 * switcher, which mounts wheels on the shown car's pivots, and to the price label and the shadow.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/OrbitCamera.h"
#include "engine/core/GameObject.h"
#include "game/garage/GarageCameraController.h"
#include "game/garage/Garagecarswitcher.h"
#include "game/garage/GaragePlatformMovement.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/UiMainMenuManager.h"
#include "GarageFixture.h"

namespace {

// MountedWheels and the tests look these names up in the whole world, which is unambiguous only
// while a single car is on show. The order also fixes the order of the names MountedWheels
// returns.
const char* const kPivots[] = {"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel", "Pivot RL Wheel"};

// A car model with its four pivots, each holding the model's own wheel;
// `withoutRearLeft` leaves out the last pivot.
eng::Prefab CarModel(const std::string& name, bool withoutRearLeft = false) {
    // The flag is captured by value because the prefab calls this function later, after CarModel
    // has returned and its parameter is gone.
    return {name, [withoutRearLeft](eng::GameObject& car) {
                for (const char* pivotName : kPivots) {
                    // The std::string makes this a comparison of text; two `const char*` operands
                    // would compare addresses.
                    if (withoutRearLeft && std::string(pivotName) == "Pivot RL Wheel") continue;
                    eng::GameObject& pivot = car.world().CreateGameObject(pivotName);
                    pivot.transform().SetParent(&car.transform(), false);
                    pivot.transform().SetLocalPosition({1.0f, 0.3f, 1.2f});
                    car.world().CreateGameObject("Own Wheel").transform().SetParent(&pivot.transform(), false);
                }
            }};
}

class GarageSelectionTest : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        // Five unlocked cars, one for each model prefab made in Build: the same index picks the
        // saved data and the model, so both lists need the same length.
        record.carDataList.resize(5, Car(true));
        buildGarage = [this](eng::World& w) { Build(w); };
    }

    void Build(eng::World& w) {
        eng::GameObject& garage = w.CreateGameObject("Garage");
        // Only the wheel price label is wired here. The manager's other widget fields keep their
        // defaults, so these tests rely on its refreshes coping with unset widgets.
        auto& ui = garage.AddComponent<UiMainMenuManager>();
        ui.softCurrencyText_WheelType = &Label(w, "Wheel price");
        auto& wheels = garage.AddComponent<GarageWheelswitcher>();
        for (const char* name : {"Wheel 0", "Wheel 1", "Wheel 2"})
            wheels.wheelPrefabs.push_back({name, [](eng::GameObject& wheel) {
                                               // Templates may stand anywhere; a mounted copy sits at its pivot.
                                               wheel.transform().SetLocalPosition({5, 5, 5});
                                               wheel.transform().SetLocalScale({2, 2, 2});
                                           }});
        // The switcher and the manager point at each other: the switcher needs the manager to
        // update the price after paging, and the manager needs the switcher to know which wheel is
        // on show.
        wheels.uiMainMenuManager = &ui;
        ui.garageWheelswitcher = &wheels;
        auto& cars = garage.AddComponent<Garagecarswitcher>();
        // Car 3 is the one without a rear left pivot; the others have all four.
        for (int i = 0; i < 5; ++i) cars.modelPrefabs.push_back(CarModel("Car " + std::to_string(i), i == 3));
        cars.garageWheelswitcher = &wheels;
        cars.uiMainMenuManager = &ui;
        eng::GameObject& shadow = w.CreateGameObject("Shadow");
        shadow.transform().SetPosition({0.5f, 0.02f, 9.0f});
        shadow.transform().SetLocalScale({1.0f, 0.7f, 1.0f});
        cars.carShadow = &shadow.transform();
    }

    Garagecarswitcher& cars() { return *world.FindFirst<Garagecarswitcher>(); }
    GarageWheelswitcher& wheels() { return *world.FindFirst<GarageWheelswitcher>(); }
    // The wheels hanging on the car's pivots now (destruction carried out).
    std::vector<std::string> MountedWheels() {
        // Destroyed objects stay in the world until they are flushed, so without this the replaced
        // wheels could still be listed next to the new ones. A pivot that doesn't exist is
        // skipped, so car 3 gives three names instead of failing.
        world.FlushDestroyed();
        std::vector<std::string> names;
        for (const char* pivotName : kPivots)
            if (eng::GameObject* pivot = world.Find(pivotName))
                for (int i = 0; i < pivot->transform().childCount(); ++i)
                    names.push_back(pivot->transform().GetChild(i)->gameObject().name());
        return names;
    }
};

TEST_F(GarageSelectionTest, CarPagingWrapsAroundBothWays) {
    record.progressData.carSelected = 4;
    Start();
    struct Step {
        int direction, shown;
    };
    // Each step starts from where the last one ended: 4 + 1 wraps to 0, 0 - 1 wraps to 4, 4 - 1 is
    // 3, 3 + 2 = 5 wraps to 0, and 0 - 1 is 4 again. The step of 2 shows that the direction is
    // added as a number and not just read as a sign.
    for (const Step& s : {Step{1, 0}, Step{-1, 4}, Step{-1, 3}, Step{2, 0}, Step{-1, 4}}) {
        cars().SwitchModel(s.direction);
        EXPECT_EQ(cars().currentIndex, s.shown);
        EXPECT_EQ(data().gameData.progressData.carSelected, s.shown);
        EXPECT_EQ(cars().currentModel->name(), "Car " + std::to_string(s.shown) + "(Clone)");
    }
    int models = 0;
    // A clone keeps its prefab's name as a prefix, as in "Car 4(Clone)", so the prefix finds a
    // model whichever car it is.
    for (eng::GameObject* root : world.roots()) models += root->name().starts_with("Car ") ? 1 : 0;
    EXPECT_EQ(models, 1) << "one car on show at a time";
}

TEST_F(GarageSelectionTest, WheelPagingWrapsAroundThreeModels) {
    Start();
    struct Step {
        bool forward;
        int shown;
    };
    // Car 0 has wheel 0 saved, so the first step back wraps to 2; the four steps forward then give
    // 0, 1, 2 and wrap to 0.
    for (const Step& s : {Step{false, 2}, Step{true, 0}, Step{true, 1}, Step{true, 2}, Step{true, 0}}) {
        s.forward ? wheels().ChangeWheelsForward() : wheels().ChangeWheelsBackward();
        EXPECT_EQ(wheels().currentWheelIndex, s.shown);
        EXPECT_EQ(world.Find("Wheel price")->GetComponent<eng::Text>()->text(), std::to_string(wheelCost[s.shown]));
    }
    EXPECT_EQ(data().gameData.carDataList[0].wheelSelected, 0) << "paging only shows";
}

TEST_F(GarageSelectionTest, PagedCarWearsItsSavedWheelsAtThePivotOrigins) {
    // Wheels are saved per car: car 1 gets wheel 2 while car 0 keeps wheel 0, so the mounted set
    // has to change along with the car.
    record.carDataList[1].wheelSelected = 2;
    Start();
    EXPECT_EQ(MountedWheels(), std::vector<std::string>(4, "Wheel 0(Clone)"));
    cars().SwitchModel(1);
    EXPECT_EQ(wheels().currentWheelIndex, 2);
    EXPECT_EQ(MountedWheels(), std::vector<std::string>(4, "Wheel 2(Clone)")) << "the model's own wheels are gone";
    // The templates stand at (5, 5, 5) with scale 2, so a copy that merely kept its template's
    // transform would fail here. Mounting has to reset the local transform after cloning.
    for (const char* pivotName : kPivots) {
        const eng::Transform& wheel = *world.Find(pivotName)->transform().GetChild(0);
        EXPECT_EQ(wheel.localPosition(), eng::Vector3{});
        EXPECT_EQ(wheel.localRotation(), eng::Quaternion::identity());
        EXPECT_EQ(wheel.localScale(), eng::Vector3::one());
    }
}

TEST_F(GarageSelectionTest, CarWithoutAPivotKeepsItsWheelsButShowsThePrice) {
    record.carDataList[3].wheelSelected = 1;
    record.progressData.carSelected = 2;
    Start();
    cars().SwitchModel(1);
    // One missing pivot stops the whole mounting: the three pivots that do exist keep the model's
    // own wheels, so a car never wears a mixed set. The price still follows the saved wheel 1.
    EXPECT_EQ(MountedWheels(), std::vector<std::string>(3, "Own Wheel"));
    EXPECT_EQ(world.Find("Wheel price")->GetComponent<eng::Text>()->text(), "1000");
}

TEST_F(GarageSelectionTest, ShadowTakesTheCarsOffsetAsZAndItsSizeAsScale) {
    record.carDataList[1].MenuShadowYoffset = 0.3f;
    record.carDataList[1].menuShadowSizeOffset = {1.2f, 2.5f};
    Start();
    cars().SwitchModel(1);
    // The offset replaces the z position outright (9.0 becomes 0.3, not 9.3), while x and y stay
    // as placed. The two sizes go to the x and z scale, and the y scale keeps its 0.7.
    const eng::Transform& shadow = *cars().carShadow;
    EXPECT_NEAR(shadow.position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(shadow.position().y, 0.02f, 1e-5f);
    EXPECT_NEAR(shadow.position().z, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(shadow.localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(shadow.localScale().y, 0.7f);
    EXPECT_FLOAT_EQ(shadow.localScale().z, 2.5f);
}

// The platform model stands with its forward axis up, as in the scene.
class GaragePlatformTest : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        buildGarage = [](eng::World& w) {
            eng::GameObject& platform = w.CreateGameObject("Platform");
            // A turn of -90 degrees about x points the local forward axis straight up, so spinning
            // about that axis changes the heading read from eulerAngles().y.
            platform.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
            platform.AddComponent<GaragePlatformMovement>();
        };
    }
    GaragePlatformMovement& platform() { return *world.FindFirst<GaragePlatformMovement>(); }
};

TEST_F(GaragePlatformTest, TurnToATargetSpeedsUpAndStopsTestingNearIt) {
    Start();
    platform().MoveToTargetOrientation(90.0f);
    Run(1.0f);
    EXPECT_NEAR(platform().currentSpeed, 10.0f, 0.2f) << "10 degrees per second gained each second";
    float previousY = 0.0f;
    // The frame limit ends the loop after 1800 frames if the flag is never cleared, so a failure
    // shows up in the checks below and not as a hang.
    int frames = 0;
    while (platform().movingToTargetRotation && frames++ < 60 * 30) {
        // Taken before each frame, so after the loop it holds the last heading at which the
        // platform was still turning, and `y` the one at which it stopped. One lies outside the
        // one-degree window and the other inside it.
        previousY = platform().transform().eulerAngles().y;
        world.Frame(kFrame);
    }
    const float y = platform().transform().eulerAngles().y;
    EXPECT_FALSE(platform().movingToTargetRotation);
    EXPECT_LT(std::fabs(y - 90.0f), 1.0f);
    EXPECT_GE(std::fabs(previousY - 90.0f), 1.0f) << "cleared on the first frame within a degree";
    EXPECT_GT(platform().transform().forward().y, 0.99f) << "it turns about its own upright forward axis";
}

TEST_F(GaragePlatformTest, ToggledTurningRunsUpToTopSpeedAndSlowsToRest) {
    Start();
    // Two toggles with no frame between them cancel out; the third one starts the run.
    platform().ToggleRotation();
    platform().ToggleRotation();
    EXPECT_FALSE(platform().isRotating);
    platform().ToggleRotation();
    // With the gain of 10 per second seen in the turn to a target, 45 would be reached after 4.5
    // s. The remaining time shows that the speed is held at exactly 45.
    Run(6.0f);
    EXPECT_FLOAT_EQ(platform().currentSpeed, 45.0f) << "reached exactly";
    platform().ToggleRotation();
    // Slowing takes off 10 per second: 45 - 20 = 25 after 2 s. The last 25 need 2.5 s, so the 3 s
    // run that follows must end at exactly 0, without going negative.
    Run(2.0f);
    EXPECT_NEAR(platform().currentSpeed, 25.0f, 0.2f);
    Run(3.0f);
    EXPECT_FLOAT_EQ(platform().currentSpeed, 0.0f);
}

class GarageCameraTest : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        buildGarage = [](eng::World& w) {
            auto& controller = w.CreateGameObject("Cameras").AddComponent<GarageCameraController>();
            // The three lists run in parallel and are read with one index, so a set without a
            // camera still needs its null entry. Set i starts at x = 30 * (i + 1) and y = 0.2 * (i
            // + 1), which gives 60 and 0.4 for set 1.
            for (int i = 0; i < 3; ++i) {
                eng::GameObject& set = w.CreateGameObject("Set " + std::to_string(i));
                controller.gameObjects.push_back(&set);
                // Set 2 has no orbit camera.
                controller.freeLookCamera.push_back(i == 2 ? nullptr : &set.AddComponent<eng::OrbitCamera>());
                controller.initXyValues.push_back({30.0f * (i + 1), 0.2f * (i + 1)});
            }
        };
    }
    GarageCameraController& cameras() { return *world.FindFirst<GarageCameraController>(); }
    std::vector<bool> ActiveSets() {
        std::vector<bool> active;
        for (auto& set : cameras().gameObjects) active.push_back(set->activeSelf());
        return active;
    }
};

TEST_F(GarageCameraTest, ActivationLeavesOneSetOnAtItsStartValues) {
    Start();
    eng::OrbitCamera& first = *cameras().freeLookCamera[0];
    EXPECT_FLOAT_EQ(first.xAxisValue(), 30.0f) << "set 0 starts at its values";
    EXPECT_FLOAT_EQ(first.yAxisValue(), 0.2f);
    eng::OrbitCamera& second = *cameras().freeLookCamera[1];
    // Moves the camera away from its start values, so the checks after activation can pass only if
    // activating the set puts them back.
    second.SetXAxisValue(200.0f);
    second.SetYAxisValue(0.9f);
    cameras().ActivateObjectByIndex(1);
    EXPECT_EQ(ActiveSets(), (std::vector<bool>{false, true, false}));
    EXPECT_FLOAT_EQ(second.xAxisValue(), 60.0f);
    EXPECT_FLOAT_EQ(second.yAxisValue(), 0.4f);
    cameras().ActivateObjectByIndex(2);
    EXPECT_EQ(ActiveSets(), (std::vector<bool>{false, false, true})) << "a set without an orbit camera";
    // Index 3 is one past the last set. No set matches it, so all of them go off and nothing stays
    // on from before.
    cameras().ActivateObjectByIndex(3);
    EXPECT_EQ(ActiveSets(), (std::vector<bool>{false, false, false}));
}

}  // namespace
