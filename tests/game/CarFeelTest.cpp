#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/vehicle/VehicleTelemetry.h"
#include "game/vehicle/VehicleStandardInput.h"
#include "RocketArenaFixture.h"

// What a player feels in the first minutes with the tuned car: each case
// here was a fault met in play.

namespace {
constexpr float kKmh100 = 100.0f / 3.6f;

float PitchDegrees(const eng::Transform& t) {
    return std::asin(std::clamp(t.forward().y, -1.0f, 1.0f)) * eng::Mathf::Rad2Deg;
}
}  // namespace

// The burn runs the tank dry while the last flame particles still live,
// and the trickle of the refill feeds it on some steps: the store must be
// marked in use only on steps with thrust, or it stays in use, and empty,
// for the rest of the run. Frames come at 60 a second as in the game, and
// the moment of release is varied, because the fault hangs on which comes
// first, the last particle's death or the step after a trickle.
TEST_F(RocketArena, ATankRunDryRefillsAndFiresAgain) {
    constexpr float kFrame = 1.0f / 60.0f;
    auto run = [this](float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) world.Frame(kFrame);
    };
    for (int c = 0; c < 8; ++c) {
        const float hold = 3.0f + 0.037f * static_cast<float>(c);
        SCOPED_TRACE(testing::Message() << "rocket held " << hold << " s");
        rocket->transform().SetPositionAndRotation({TestArenaScene::kSpawnX, 0.1f, TestArenaScene::kSpawnZ},
                                                   eng::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        rb->SetVelocity({});
        run(1.0f);
        nitrous->currentNitrous = nitrous->maxNitrous;
        Press("<Keyboard>/b");
        run(hold);
        Press("<Keyboard>/b", 0.0f);
        run(11.0f);
        EXPECT_FALSE(nitrous->isUsingNitrous) << "no thrust, no use";
        EXPECT_NEAR(nitrous->currentNitrous, nitrous->maxNitrous, 1e-3f) << "refilled";
    }
    const float before = ForwardSpeed();
    Tap("<Keyboard>/f");
    world.Frame(kStep);
    EXPECT_GT(ForwardSpeed() - before, 5.0f) << "the impulse fires";
}

// Standing still without throttle, the rocket alone must move the car.
TEST_F(RocketArena, TheRocketMovesAStandingCar) {
    const eng::Vector3 start = rocket->transform().position();
    Press("<Keyboard>/b");
    Run(1.2f);
    Press("<Keyboard>/b", 0.0f);
    EXPECT_GT((rocket->transform().position() - start).magnitude(), 4.0f);
}

// A clean smash landing sticks: no bounce, no nose-dive, after a smash
// from a jump and after the respawn's forced smash from 3 m up.
TEST_F(RocketArena, ACleanSmashLandingSticks) {
    for (const bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced smash" : "smash after a jump");
        Run(2.0f);
        const float rest = Height();
        if (forced) {
            rocket->transform().SetPosition(rocket->transform().position() + eng::Vector3{0.0f, 3.0f, 0.0f});
            rocket->isSmashBeingForced = true;
        } else {
            Tap("<Keyboard>/h");
            Run(0.3f);
            Tap("<Keyboard>/g");
        }
        int landedAt = -1;
        float highest = -100.0f, steepest = 0.0f;
        for (int i = 0; i < 150; ++i) {
            world.Frame(kStep);
            if (landedAt < 0 && sounds->IsPlayingTheClip("Smash End")) landedAt = i;
            if (landedAt >= 0) {
                highest = std::max(highest, Height() - rest);
                steepest = std::max(steepest, std::fabs(PitchDegrees(rocket->transform())));
            }
        }
        ASSERT_GE(landedAt, 0) << "a clean landing";
        EXPECT_LT(highest, 0.15f) << "rises after the landing";
        EXPECT_LT(steepest, 5.0f) << "pitches after the landing";
        EXPECT_EQ(rocket->totalGroundedWheels, 4);
    }
}

// The forced smash keeps its time cap: turned upside down it still turns
// for at most its limit, then slams down, and "Smash Init" starts once.
TEST_F(RocketArena, AForcedSmashKeepsItsTimeCap) {
    rocket->transform().SetPositionAndRotation(rocket->transform().position() + eng::Vector3{0.0f, 3.0f, 0.0f},
                                               eng::Quaternion::Euler(0.0f, 90.0f, 170.0f));
    rocket->isSmashBeingForced = true;
    int hovering = 0, grounded = -1;
    for (int i = 0; i < 100 && grounded < 0; ++i) {
        world.Frame(kStep);
        if (rocket->isSmashing && !rocket->isTargetAttitudeBeforeSmashAchieved) ++hovering;
        if (rocket->totalGroundedWheels == 4) grounded = i;
    }
    EXPECT_LE(hovering * kStep, rocket->smash.maxTimeToAchieveTargetAttitude + 2.0f * kStep);
    EXPECT_GE(grounded, 0) << "down on its wheels within two seconds";
    EXPECT_GT(rocket->transform().up().y, 0.9f);
}

// Every flip, standing or from the top of a jump, comes round once and
// lands on the wheels.
TEST_F(RocketArena, EveryFlipLandsOnItsWheels) {
    struct Case {
        const char* name;
        eng::Vector2 stick;
        int axis;    // 0 pitch about x, 2 roll about z
        float sign;  // forward pitches nose down (+x), right rolls right (-z)
    };
    const Case cases[] = {{"forward", {0.0f, 1.0f}, 0, 1.0f},
                          {"rearward", {0.0f, -1.0f}, 0, -1.0f},
                          {"right", {1.0f, 0.0f}, 2, -1.0f},
                          {"left", {-1.0f, 0.0f}, 2, 1.0f}};
    for (const int delay : {6, 15}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (delay < 10 ? " standing" : " from a jump"));
            rocket->transform().SetPositionAndRotation({TestArenaScene::kSpawnX, 0.1f, TestArenaScene::kSpawnZ},
                                                       eng::Quaternion::identity());
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
            Run(2.0f);
            Tap("<Keyboard>/h");
            for (int i = 0; i < delay; ++i) world.Frame(kStep);
            Stick(c.stick.x, c.stick.y);
            Tap("<Keyboard>/h");
            float turned = 0.0f;
            for (int i = 0; i < 150; ++i) {
                world.Frame(kStep);
                Stick(0.0f, 0.0f);
                const eng::Vector3 w = rocket->transform().InverseTransformDirection(rb->angularVelocity());
                turned += (c.axis == 0 ? w.x : w.z) * c.sign * kStep;
            }
            const float turns = turned / (2.0f * eng::Mathf::PI);
            EXPECT_GT(turns, 0.8f);
            EXPECT_LT(turns, 1.2f);
            EXPECT_EQ(rocket->totalGroundedWheels, 4) << "on its wheels";
            EXPECT_GT(rocket->transform().up().y, 0.95f) << "not on its roof or side";
        }
    }
}

// A smash started while the flip window is open takes the air press: the
// second jump does not follow (its sound, shake and dust would play for an
// impulse the hover wipes out).
TEST_F(RocketArena, ASmashInTheFlipWindowGivesNoSecondJump) {
    Tap("<Keyboard>/h");
    Run(0.3f);
    Tap("<Keyboard>/h");
    world.Frame(kStep);
    Tap("<Keyboard>/g");
    bool secondJump = false;
    for (int i = 0; i < 40; ++i) {
        world.Frame(kStep);
        secondJump = secondJump || sounds->IsPlayingTheClip("Jump Second");
    }
    EXPECT_TRUE(rocket->isSmashing || rocket->totalGroundedWheels == 4) << "the smash ran";
    EXPECT_FALSE(secondJump);
}

// Space pulls the handbrake; the pad's south button is the jump only.
TEST_F(RocketArena, TheHandbrakeIsSpaceOnly) {
    struct Case {
        const char* control;
        float handbrake;
    };
    for (const Case c : {Case{"<Keyboard>/space", 1.0f}, Case{"<Gamepad>/buttonSouth", 0.0f}}) {
        SCOPED_TRACE(c.control);
        Press(c.control);
        world.Frame(kStep);
        EXPECT_EQ(controller->handbrakeInput(), c.handbrake);
        Press(c.control, 0.0f);
        Run(1.0f);
    }
}

// A new player's car reaches 100 km/h briskly, and engine upgrades are
// felt: the template's drive settings are the ones that act.
TEST_F(RocketArena, UpgradesMakeTheCarQuicker) {
    auto timeTo100 = [this](int engineUpgrades) {
        data->gameData.carDataList[0].currentEngineUpgrades = engineUpgrades;
        ReplaceCar();
        // Away from the ramp, down the long half of the floor.
        rocket->transform().SetRotation(eng::Quaternion::Euler(0.0f, 180.0f, 0.0f));
        Run(1.0f);
        Press("<Keyboard>/n");
        float t = 0.0f;
        while (ForwardSpeed() < kKmh100 && t < 15.0f) {
            world.Frame(kStep);
            t += kStep;
        }
        Press("<Keyboard>/n", 0.0f);
        return t;
    };
    const float fresh = timeTo100(0);
    const float tuned = timeTo100(29);
    EXPECT_LT(fresh, 4.5f);
    EXPECT_GT(fresh, 2.5f);
    EXPECT_LT(tuned, fresh * 0.7f);
}

// Readings that print as zero carry no minus sign.
TEST_F(RocketArena, TelemetryOfAStandingCarShowsNoNegativeZero) {
    auto& telemetry = rocket->gameObject().AddComponent<eng::VehicleTelemetry>();
    telemetry.target = controller;
    rb->SetVelocity(rocket->transform().forward() * -0.004f);
    controller->SetSteerInput(-0.004f);
    const std::string text = telemetry.Text();
    EXPECT_EQ(text.find("-0.0"), std::string::npos) << text;
    EXPECT_NE(text.find("Speed 0.0 km/h"), std::string::npos) << text;
}
