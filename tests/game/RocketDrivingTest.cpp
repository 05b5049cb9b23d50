/*
 * Runs the rocket car through physics steps and checks drag, air control, gravity, recovery from
 * the roof and the forces taken from saved upgrades. The car looks up its upgrade data in the
 * start frame, so a DataController has to exist before Begin, while wheel flags, velocity and
 * stick may change between frames. The fixture keeps the vehicle controller off, so wheel contact
 * is a flag the test sets and does not follow from where the car is. The garage case builds its
 * own world and scene instead.
 */
#include "game/scenes/CarTemplates.h"
#include "game/scenes/ShowroomSettings.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/RocketPresentation.h"
#include "RocketCarFixture.h"

namespace {
// Adds the balance object as a child of the car, so that it moves along, and hands it to the
// rocket before Begin. The rate limits and pitch strength serve the air control case.
struct RocketDriving : RocketCarFixture {
    eng::GameObject* balance = nullptr;
    RocketDriving() {
        balance = &world.CreateGameObject("Air Balance");
        balance->transform().SetParent(&car->transform(), false);
        rocket->airBalanceCollider = balance;
        rocket->drive.maxPitchVelocity = rocket->drive.maxRollVelocity = rocket->drive.maxYawVelocity = 5.0f;
        rocket->drive.pitchDPS = 3000.0f;
    }
};
}  // namespace

// Two thresholds are at work: with two wheels down the balance object is already off, yet drag
// still treats the car as airborne until a third wheel is down. The expected 4.0 and 3.5 are not
// set here; they are values the rocket comes with.
TEST_F(RocketDriving, DragAndTheBalanceColliderFollowTheGroundedWheels) {
    rocket->drive.maxVelocityOnAir = rocket->drive.maxVelocityOnFloor = 10.0f;
    Begin();
    struct Case {
        int grounded;
        float speed;
        float drag;
        float angularDrag;
        bool balanceActive;
    };
    const Case cases[] = {{0, 5.0f, 0.0f, 3.5f, true},
                          {2, 5.0f, 0.0f, 3.5f, false},
                          {2, 12.0f, 4.0f, 3.5f, false},
                          {3, 5.0f, 0.0f, 0.0f, false},
                          {3, 12.0f, 4.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SetGrounded(c.grounded);
        // Set anew for each case, because drag and gravity in the step before have changed the
        // velocity.
        rb->SetVelocity({0.0f, 0.0f, c.speed});
        Frame();
        EXPECT_EQ(rb->drag(), c.drag) << c.grounded << " wheels at " << c.speed;
        EXPECT_EQ(rb->angularDrag(), c.angularDrag) << c.grounded << " wheels";
        EXPECT_EQ(balance->activeSelf(), c.balanceActive) << c.grounded << " wheels";
    }
    // The last case leaves three wheels down, and the water values still replace those of the
    // floor.
    rocket->carIsInWater = true;
    rocket->drive.waterDrag = 6.0f;
    rocket->drive.waterAngularDrag = 7.0f;
    Frame();
    EXPECT_EQ(rb->drag(), 6.0f);
    EXPECT_EQ(rb->angularDrag(), 7.0f);
}

// The stick is held throughout, so the wheel flag is all that changes between the two halves. One
// wheel is enough to block the torque, although the drag rule counts one wheel as air.
TEST_F(RocketDriving, AirControlActsOnlyWithNoWheelDown) {
    Begin();
    Stick(0.0f, 1.0f);
    SetGrounded(1);
    Frame(5);
    EXPECT_NEAR(LocalAngularVelocity().x, 0.0f, 1e-4f);
    SetGrounded(0);
    Frame(5);
    EXPECT_GT(LocalAngularVelocity().x, 0.1f) << "the stick pitches the nose down in the air";
}

// The sign of the vertical speed picks the scale. With a gravity of -9.81, one step changes the
// speed by about -0.196 while rising and by about -0.589 while falling.
TEST_F(RocketDriving, FallingGravityPullsHarderThanRising) {
    rocket->drive.gravityScale = 1.0f;
    rocket->drive.fallingGravityScale = 3.0f;
    rb->SetUseGravity(true);
    Begin();
    SetGrounded(0);
    rb->SetVelocity({0.0f, 5.0f, 0.0f});
    Frame();
    EXPECT_NEAR(rb->velocity().y, 5.0f + physics.gravity().y * kStep, 1e-3f);
    // Setting the speed directly skips the climb and the turn at the top, so each half is a single
    // step from a known speed.
    rb->SetVelocity({0.0f, -1.0f, 0.0f});
    Frame();
    EXPECT_NEAR(rb->velocity().y, -1.0f + 3.0f * physics.gravity().y * kStep, 1e-3f);
}

TEST_F(RocketDriving, ACarOnItsRoofTurnsUprightOnALatchedPress) {
    eng::GameObject& floor = world.CreateGameObject("Floor");
    floor.AddComponent<eng::BoxCollider>(eng::Vector3{50.0f, 1.0f, 50.0f});
    // The floor is 1 thick, so its top lies at 0. The car's box is 1 high, so placing the car at y
    // 0.5 puts its roof on the floor with no fall first.
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    rocket->flips.angularSpeedToFlipRecovering = 5.0f;
    // The press is kept until the car lies on its roof; no key is down when the recovery starts.
    Tap("<Keyboard>/n");  // long before the car lands on its roof
    Begin();
    // The heading of 40 tells a real recovery from one that resets the whole rotation, which would
    // also end upright.
    car->transform().SetPositionAndRotation({0.0f, 0.5f, 0.0f}, eng::Quaternion::Euler(0.0f, 40.0f, 180.0f));
    SetGrounded(0);
    Frame(5);
    EXPECT_TRUE(rocket->isFlipRecovering);
    // Another 1.2 s lets the turn finish, after which the flag must have cleared itself.
    Frame(60);
    EXPECT_FALSE(rocket->isFlipRecovering);
    EXPECT_GT(car->transform().up().y, 0.99f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 40.0f, 1.0f) << "the heading is kept";
}

// The counterpart without a press: lying on the roof does not start a recovery by itself, and
// after 0.6 s the car's up direction still points down.
TEST_F(RocketDriving, WithoutAnyPressTheRoofStaysDown) {
    eng::GameObject& floor = world.CreateGameObject("Floor");
    floor.AddComponent<eng::BoxCollider>(eng::Vector3{50.0f, 1.0f, 50.0f});
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    rocket->flips.angularSpeedToFlipRecovering = 5.0f;
    Begin();
    car->transform().SetPositionAndRotation({0.0f, 0.5f, 0.0f}, eng::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    Frame(30);
    EXPECT_FALSE(rocket->isFlipRecovering);
    EXPECT_LT(car->transform().up().y, -0.9f);
}

TEST_F(RocketDriving, WithoutADataControllerTheSceneForcesStay) {
    // Has to exist before Begin, because the message is logged in the start frame.
    eng::LogCapture log;
    Begin();
    EXPECT_EQ(rocket->rocketImpulseForce, 1000.0f);
    EXPECT_EQ(rocket->rocketContinuosForce, 100.0f);
    EXPECT_EQ(log.CountContaining("Data Controller not found"), 1);
}

TEST_F(RocketDriving, TheSelectedCarsUpgradesSetTheForces) {
    auto& data = world.CreateGameObject("DataController").AddComponent<DataController>();
    data.EngineUpgradesLimit = data.No2UpgradesLimit = 10;
    data.gameData.carDataList.resize(2);
    // The index counts from 0, so this selects the second entry, the one filled in below.
    data.gameData.progressData.carSelected = 1;
    data.gameData.carDataList[1].currentNitroUpgrades = 9;  // the limit minus one
    data.gameData.carDataList[1].currentEngineUpgrades = 0;
    Begin();
    // Nitro stands at (9 + 1) / 10 = 1, which gives the top coefficient 2 and a force of 2000. The
    // engine stands at (0 + 1) / 10 = 0.1, which gives 1000 * 3.5 = 3500 and a top speed of 37.
    EXPECT_FLOAT_EQ(rocket->rocketImpulseForce, kMass * 2.0f);
    EXPECT_FLOAT_EQ(rocket->rocketContinuosForce, kMass * 2.0f);
    EXPECT_FLOAT_EQ(controller->maxDriveForce, kMass * (3.0f + 0.1f * 5.0f));
    EXPECT_FLOAT_EQ(controller->maxSpeedForward, 30.0f + 0.1f * 70.0f);
    EXPECT_EQ(nitrous->maxNitrous, 10.0f);
    // The test sets no current amount, so a full store here is the work of the start.
    EXPECT_EQ(nitrous->currentNitrous, 10.0f);
}

TEST_F(RocketDriving, ASelectedCarThatIsNotInTheListDrivesAsTheFirstCar) {
    eng::LogCapture log;
    auto& data = world.CreateGameObject("DataController").AddComponent<DataController>();
    data.EngineUpgradesLimit = data.No2UpgradesLimit = 10;
    data.gameData.carDataList.resize(1);
    data.gameData.carDataList[0].currentNitroUpgrades = 9;
    // The list holds one entry, so index 3 is past its end. The nine upgrades are on entry 0, and
    // the full 2000 below shows that this entry was used instead.
    data.gameData.progressData.carSelected = 3;
    Begin();
    // The stored selection stays; the car drives with the first car's upgrades.
    EXPECT_EQ(data.gameData.progressData.carSelected, 3);
    EXPECT_FLOAT_EQ(rocket->rocketImpulseForce, kMass * 2.0f);
    EXPECT_EQ(nitrous->maxNitrous, 10.0f);
    // Nothing claims the data controller is missing: it is there.
    EXPECT_EQ(log.CountContaining("Data Controller"), 0);
}

// With no car in the record at all there is nothing to size the car by,
// and the warnings say so rather than blame the data controller.
TEST_F(RocketDriving, ARecordWithoutCarsKeepsTheSceneForces) {
    eng::LogCapture log;
    auto& data = world.CreateGameObject("DataController").AddComponent<DataController>();
    // With the list empty there is no first entry to fall back on either, so the rocket keeps the
    // force it came with.
    data.gameData.carDataList.clear();
    data.gameData.progressData.carSelected = 3;
    Begin();
    EXPECT_EQ(rocket->rocketImpulseForce, 1000.0f);
    EXPECT_EQ(log.CountContaining("Data Controller"), 0);
    EXPECT_EQ(log.CountContaining("carSelected 3 names no car"), 2) << "the rocket and the nitrous store";
}

TEST(RocketInTheGarage, TheShowCarHasNoSkillsAndNoConstraints) {
    eng::World world;
    eng::PhysicsSystem::Of(world);
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    world.scenes().Register(SceneIndex::kGarage, "Garage", [](eng::World& w) {
        ShowroomSettings::Place(w.CreateGameObject("Garage"));
        eng::GameObject& platform = w.CreateGameObject("Platform");
        platform.AddComponent<eng::BoxCollider>(eng::Vector3{10.0f, 1.0f, 10.0f});
        platform.transform().SetPosition({0.0f, -0.5f, 0.0f});
        eng::GameObject& car = w.Instantiate(CarTemplates::RocketCar());
        // The freeze is put on so that finding None after the first frame proves the start took it
        // off.
        car.GetComponent<eng::Rigidbody>()->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
    });
    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    auto* rocket = world.FindFirst<VehicleRocket>();
    auto* body = rocket->gameObject().GetComponent<eng::Rigidbody>();
    world.Frame(0.02f);
    EXPECT_FALSE(rocket->areSkillsEnabled);
    EXPECT_EQ(body->constraints(), eng::RigidbodyConstraints::None);
    // One second lets the car settle on the platform, so that speed left from the drop is not
    // taken for a jump.
    for (int i = 0; i < 50; ++i) world.Frame(0.02f);
    input.SetControl("<Keyboard>/h", 1.0f);
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_LT(std::fabs(body->velocity().y), 0.1f) << "no jump in the garage";
    // Called directly, with no key involved, since the effect has to show even while the skills
    // are off.
    rocket->PerformRocketImpulseAnimation();
    const auto* shown = rocket->gameObject().GetComponent<RocketPresentation>();
    EXPECT_TRUE(ParticleEffects::IsEmitting(shown->impulseRocketEffects(), 0)) << "the upgrade feedback still plays";
}
