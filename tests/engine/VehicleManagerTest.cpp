/*
 * Exercises the helpers around a car: the manager that picks the active one, the telemetry readout
 * and the follow camera. The manager test needs no physics and listens to events; telemetry uses a
 * car on a floor; the camera tests use a bare object as the target and give the camera about a
 * second of frames to ease into place before checking it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicle/VehicleCameraController.h"
#include "engine/vehicle/VehicleManager.h"
#include "engine/vehicle/VehicleTelemetry.h"
#include "VehicleTestRig.h"

using namespace eng;
using namespace vehicletest;

namespace {

TEST(VehicleManager, SelectsAndWrapsAroundTheList) {
    World world;
    auto& manager = world.CreateGameObject("Manager").AddComponent<VehicleManager>();
    std::vector<VehicleController*> heard;
    // Subscribing before the first call also shows that selecting in an empty list raises no
    // event.
    manager.activeVehicleChanged.Subscribe([&](VehicleController* v) { heard.push_back(v); });
    manager.SelectNextVehicle();
    EXPECT_EQ(manager.activeVehicle(), nullptr) << "an empty list selects nothing";
    VehicleController* cars[3];
    for (auto*& c : cars) {
        c = &world.CreateGameObject("Car").AddComponent<VehicleController>();
        manager.vehicles.emplace_back(c);
    }
    // Going back from 0 wraps to 2 and going on from 2 wraps to 0; index 7 changes nothing, so
    // three events are heard in all.
    manager.SelectVehicle(0);
    manager.SelectPreviousVehicle();
    EXPECT_EQ(manager.activeVehicle(), cars[2]);
    manager.SelectNextVehicle();
    EXPECT_EQ(manager.activeVehicle(), cars[0]);
    manager.SelectVehicle(7);
    EXPECT_EQ(manager.activeVehicleIndex(), 0) << "out of range is ignored";
    EXPECT_EQ(heard, (std::vector<VehicleController*>{cars[0], cars[2], cars[0]}));
}

TEST(VehicleTelemetry, ReadsSpeedWheelsAndInputsAndToggles) {
    Rig r;
    r.BoxFloor();
    r.Car({0, 0.4f, 0});
    auto& telemetry = r.world.CreateGameObject("Telemetry").AddComponent<VehicleTelemetry>();
    EXPECT_EQ(telemetry.Text(), "No vehicle");
    telemetry.target = r.vc;
    r.Run(1.0f);
    r.vc->SetThrottleInput(1.0f);
    r.vc->SetSteerInput(-0.5f);
    r.Run(2.0f);
    const auto reading = telemetry.Read();
    // Metres per second times 3.6 is km/h; no step runs between the two readings, so they describe
    // one moment.
    EXPECT_NEAR(reading.speedKmh, r.vc->speed() * 3.6f, 1e-3f);
    EXPECT_GT(reading.speedKmh, 10.0f);
    EXPECT_EQ(reading.grounded, (std::vector<bool>{true, true, true, true}));
    const std::string text = telemetry.Text();
    // Grounded count over wheel count, then one digit per wheel.
    EXPECT_NE(text.find("Wheels 4/4 1111"), std::string::npos) << text;
    EXPECT_NE(text.find("steer -0.50 throttle 1.00"), std::string::npos) << text;
    EXPECT_FALSE(telemetry.visible);
    telemetry.Toggle();
    EXPECT_TRUE(telemetry.visible);
}

// The world is declared first because the car is created from it while the members are
// initialised. With the car at x 10 facing +x, a camera behind it settles at 10 - followDistance.
struct CameraScene {
    World world;
    GameObject& car = world.CreateGameObject("Car");
    VehicleCameraController* cam = nullptr;
    CameraScene() {
        car.transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));  // facing +x
        cam = &world.CreateGameObject("Camera").AddComponent<VehicleCameraController>();
        cam->target = &car.transform();
    }
    Vector3 CameraPos() const { return cam->transform().position(); }
};

TEST(VehicleCamera, FollowsBehindAtTheFollowHeightAndLooksAtTheCar) {
    CameraScene s;
    s.world.Run(1.0f, 1 / 60.0f);
    EXPECT_NEAR(s.CameraPos().x, 10.0f - s.cam->followDistance, 0.05f);
    EXPECT_NEAR(s.CameraPos().y, s.cam->followHeight, 0.05f);
    EXPECT_GT(Vector3::Dot(s.cam->transform().forward(), Vector3{1, 0, 0}), 0.9f);
    // One frame later the camera has to be well short of the new height, which shows the easing,
    // and a second later it has arrived.
    s.cam->followHeight = 5.0f;  // changed at run time, eased into
    s.world.Frame(1 / 60.0f);
    EXPECT_LT(s.CameraPos().y, 4.0f);
    s.world.Run(1.0f, 1 / 60.0f);
    EXPECT_NEAR(s.CameraPos().y, 5.0f, 0.05f);
}

// A focus beside the car (north of it, the car facing east) swings the
// camera round to the south of the car, higher, looking past the car
// toward the focus; one behind the car leaves the camera behind it;
// cleared, the camera goes back to its own height.
TEST(VehicleCamera, AFocusSwingsTheCameraRoundToKeepItInViewBesideTheCar) {
    CameraScene s;
    s.world.Run(1.0f, 1 / 60.0f);
    s.cam->focus = Vector3{10, 0, 40};
    s.world.Run(1.0f, 1 / 60.0f);
    EXPECT_LT(s.CameraPos().z, -s.cam->followDistance * 0.6f) << "south of the car: " << s.CameraPos().z;
    EXPECT_NEAR(s.CameraPos().y, s.cam->followHeight + s.cam->focusRise, 0.05f);
    const Vector3 toCar = (s.car.transform().position() - s.CameraPos()).normalized();
    const Vector3 toFocus = (*s.cam->focus - s.CameraPos()).normalized();
    EXPECT_GT(Vector3::Dot(s.cam->transform().forward(), toCar), 0.9f) << "the car in view";
    EXPECT_GT(Vector3::Dot(s.cam->transform().forward(), toFocus), 0.8f) << "the focus in view";
    // A focus straight behind would call for a camera in front of the car; the camera stays behind
    // instead, but keeps the extra height while a focus is set.
    s.cam->focus = Vector3{-30, 0, 0};  // behind the car
    s.world.Run(1.0f, 1 / 60.0f);
    EXPECT_NEAR(s.CameraPos().x, 10.0f - s.cam->followDistance, 0.05f) << "still behind the car, never in front";
    EXPECT_NEAR(s.CameraPos().y, s.cam->followHeight + s.cam->focusRise, 0.05f);
    s.cam->focus.reset();
    s.world.Run(1.0f, 1 / 60.0f);
    EXPECT_NEAR(s.CameraPos().x, 10.0f - s.cam->followDistance, 0.05f);
    EXPECT_NEAR(s.CameraPos().z, 0.0f, 0.05f);
}

TEST(VehicleCamera, AShakeHookOffsetsOneFrameOnlyAndTimeScaleCanBeIgnored) {
    CameraScene s;
    s.world.Run(1.0f, 1 / 60.0f);
    const Vector3 rest = s.CameraPos();
    Vector3 seenBeforeShake;
    // The hook runs after the camera is placed: it notes that position, then lifts it by 0.3. Were
    // the lifted position the start of the next frame's easing, the noted height would creep up
    // over the ten frames.
    s.cam->cameraPlaced.Subscribe([&](float) {
        seenBeforeShake = s.cam->transform().position();
        s.cam->transform().SetPosition(seenBeforeShake + Vector3{0, 0.3f, 0});
    });
    for (int i = 0; i < 10; ++i) s.world.Frame(1 / 60.0f);
    EXPECT_NEAR(Vector3::Distance(seenBeforeShake, rest), 0.0f, 1e-3f) << "the offset never feeds back";
    EXPECT_NEAR(s.CameraPos().y, rest.y + 0.3f, 1e-3f);

    s.world.clock().timeScale = 0.0f;
    s.car.transform().SetPosition({30, 0, 0});
    s.world.Run(1.0f, 1 / 60.0f);
    EXPECT_NEAR(seenBeforeShake.x, rest.x, 1e-3f) << "a paused clock holds the camera";
    // On a stopped clock the camera held still though the car had moved from 10 to 30; on real
    // time it catches up to 30 - followDistance.
    s.cam->ignoreTimeScale = true;
    s.world.Run(1.0f, 1 / 60.0f);
    EXPECT_NEAR(seenBeforeShake.x, 30.0f - s.cam->followDistance, 0.05f) << "real time moves it on";
}

}  // namespace
