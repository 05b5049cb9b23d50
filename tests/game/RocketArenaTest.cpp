#include "engine/platform/SettingsStore.h"
#include "game/state/AccessibilityOptions.h"
#include "game/vehicle/ParticleEffects.h"
#include "game/vehicle/RocketPresentation.h"
#include "RocketArenaFixture.h"

TEST_F(RocketArena, TheCarRestsOnAllFourWheels) {
    const eng::Vector3 rest = rocket->transform().position();
    EXPECT_EQ(rocket->totalGroundedWheels, 4);
    Run(1.0f);
    EXPECT_LT((rocket->transform().position() - rest).magnitude(), 0.01f);
}

TEST_F(RocketArena, AFirstJumpClearsAboutTwoMetres) {
    const float rest = Height();
    Tap("<Keyboard>/h");
    float top = rest;
    for (int i = 0; i < 100; ++i) {
        world.Frame(kStep);
        top = std::max(top, Height());
    }
    EXPECT_GT(top - rest, 1.6f);
    EXPECT_LT(top - rest, 2.6f);
    EXPECT_EQ(rocket->totalGroundedWheels, 4) << "lands back on its wheels";
}

TEST_F(RocketArena, AFlipTurnsTheCarOverOnce) {
    struct Case {
        const char* name;
        eng::Vector2 stick;
        int axis;    // 0 pitch about x, 2 roll about z
        float sign;  // forward pitches nose down (+x), right rolls right (-z)
    };
    for (Case c : {Case{"right", {1.0f, 0.0f}, 2, -1.0f}, Case{"forward", {0.0f, 1.0f}, 0, 1.0f}}) {
        Run(2.0f);
        Tap("<Keyboard>/h");
        for (int i = 0; i < 12; ++i) world.Frame(kStep);
        input.SetControl("<Gamepad>/leftStick", c.stick);
        Tap("<Keyboard>/h");
        float turned = 0.0f;
        for (int i = 0; i < 80; ++i) {
            world.Frame(kStep);
            input.SetControl("<Gamepad>/leftStick", eng::Vector2{});
            const eng::Vector3 w = rocket->transform().InverseTransformDirection(rb->angularVelocity());
            turned += (c.axis == 0 ? w.x : w.z) * c.sign * kStep;
        }
        const float turns = turned / (2.0f * 3.14159265f);
        EXPECT_GT(turns, 0.8f) << c.name;
        EXPECT_LT(turns, 1.25f) << c.name;
    }
}

TEST_F(RocketArena, TheSmashStopsTurnsAndSlams) {
    Tap("<Keyboard>/h");
    for (int i = 0; i < 15; ++i) world.Frame(kStep);
    Tap("<Keyboard>/g");
    world.Frame(kStep);
    ASSERT_TRUE(rocket->isSmashing);
    // Stopped in mid-air: all that is left is the pull of gravity over the
    // step since the hover set the speed.
    const eng::Vector3 v = rb->velocity();
    const float oneStepOfGravity =
        9.81f * std::max(rocket->drive.gravityScale, rocket->drive.fallingGravityScale) * kStep;
    EXPECT_LT(eng::Vector2(v.x, v.z).magnitude(), 0.01f) << "stopped in mid-air";
    EXPECT_LE(std::fabs(v.y), oneStepOfGravity + 0.01f) << "stopped in mid-air";
    float fastestDown = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.Frame(kStep);
        fastestDown = std::min(fastestDown, rb->velocity().y);
    }
    EXPECT_LT(fastestDown, -20.0f) << "slammed down";
    const auto* shown = rocket->gameObject().GetComponent<RocketPresentation>();
    EXPECT_TRUE(sounds->IsPlayingTheClip("Smash End") || shown->smashEndEffect()) << "a clean landing";
}

TEST_F(RocketArena, TheRocketImpulsePushesHard) {
    auto* nitrous = rocket->gameObject().GetComponent<NitrousSystem>();
    ASSERT_GE(nitrous->currentNitrous, 0.5f);
    Tap("<Keyboard>/f");
    world.Frame(kStep);
    const float forward = rocket->transform().InverseTransformDirection(rb->velocity()).z;
    EXPECT_GT(forward, 6.0f);
}

TEST_F(RocketArena, ThePullKeepsTheCarOnTheWallOfTheQuarterPipe) {
    auto* controller = rocket->gameObject().GetComponent<eng::VehicleController>();
    rocket->transform().SetPositionAndRotation({10.0f, 0.1f, 0.0f}, eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Run(1.0f);
    int stepsOnWall = 0;
    for (int i = 0; i < 250; ++i) {
        controller->SetThrottleInput(1.0f);
        world.Frame(kStep);
        // An up.y below 0.3 is a tilt of more than about 72 degrees. The steps need not be
        // consecutive; passing takes 46 of the 250, or 0.92 s.
        if (rocket->totalGroundedWheels >= 2 && rocket->transform().up().y < 0.3f) ++stepsOnWall;
    }
    // Without the pull the car leaves the wall after about half a second.
    EXPECT_GT(stepsOnWall, 45) << "most of a second driving on the wall";
}

// With the rocket on toggle, a tap lights the burn and it keeps pushing
// after the key is up, until the next tap; held (the default), letting go
// puts it out. Taps are a second apart, outside the impulse window.
TEST_F(RocketArena, OnToggleATapStartsTheBurnAndTheNextTapStopsIt) {
    const auto* shown = rocket->gameObject().GetComponent<RocketPresentation>();
    const auto burning = [shown] { return ParticleEffects::IsEmitting(shown->continuousRocketEffects(), 0); };
    for (const bool toggle : {false, true}) {
        eng::SettingsStore::Shared().SetBool(AccessibilityOptions::kRocketToggle, toggle);
        nitrous->currentNitrous = nitrous->maxNitrous;
        Tap("<Keyboard>/b");
        Run(0.1f);
        const float lit = ForwardSpeed();
        Run(0.4f);
        EXPECT_EQ(burning(), toggle) << "after the tap, toggle " << toggle;
        if (toggle) {
            EXPECT_GT(ForwardSpeed(), lit + 1.0f) << "the burn keeps pushing with the key up";
            EXPECT_LT(nitrous->currentNitrous, nitrous->maxNitrous);
        }
        Run(0.5f);
        Tap("<Keyboard>/b");
        Run(0.1f);
        EXPECT_FALSE(burning()) << "the second tap, toggle " << toggle;
        const float left = nitrous->currentNitrous;
        Run(0.3f);
        EXPECT_GE(nitrous->currentNitrous, left) << "nothing burns after the second tap";
        Run(2.0f);
    }
    // Switched on, a burn the store runs dry under goes off for good: a
    // refill does not light it again until the next tap.
    nitrous->currentNitrous = nitrous->maxNitrous;
    Tap("<Keyboard>/b");
    Run(0.2f);
    ASSERT_TRUE(burning());
    nitrous->currentNitrous = 0.01f;
    Run(0.2f);
    EXPECT_FALSE(burning());
    nitrous->currentNitrous = nitrous->maxNitrous;
    Run(0.5f);
    EXPECT_FALSE(burning()) << "the refill lights nothing";
    Tap("<Keyboard>/b");
    Run(0.1f);
    EXPECT_TRUE(burning()) << "the next tap does";
    eng::SettingsStore::Shared().Remove(AccessibilityOptions::kRocketToggle);
}
