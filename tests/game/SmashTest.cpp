/*
 * Checks the rocket car's smash: in the air it halts the car, turns it to a set attitude and then
 * throws it down, and the wheel contacts decide how it ends. The tests start it with key taps or
 * with isSmashBeingForced, choose the number of touching wheels with SetGrounded, and step with
 * Frame before they read the flags on `rocket`. Sound and landing effect are checked as well,
 * since they tell a clean landing from a late one.
 */
#include "game/vehicle/RocketPresentation.h"
#include "RocketCarFixture.h"

namespace {
struct Smash : RocketCarFixture {
    Smash() {
        rocket->skills.carCanSmash = true;
        rocket->skills.carCanFlip = true;
        rocket->flips.flipMaxDelayFromJumpTriggeredTime = 1.0f;
        rocket->smash.SmashTriggersMaxTimeBtwTriggers = 0.3f;
        rocket->smash.targetEulerAttitudeBeforeSmash = {30.0f, 0.0f, 0.0f};
        rocket->smash.angularSpeedToTargetAttitude = 5.0f;
        rocket->smash.maxTimeToAchieveTargetAttitude = 2.0f;
        rocket->smash.smashForce = 20000.0f;
        rocket->smash.timeMaxBtwFirstAndLastWheelContactSmashing = 0.1f;
        SetGrounded(0);
        Begin();
    }
    // The car is given speed and spin first, so that hanging still is a real change. A failed
    // ASSERT returns from this helper only; the calling test goes on.
    void StartSmash() {
        rb->SetVelocity({5.0f, 3.0f, 10.0f});
        rb->SetAngularVelocity({1.0f, 2.0f, 0.0f});
        Tap("<Keyboard>/g");
        Frame();
        ASSERT_TRUE(rocket->isSmashing);
    }
};
}  // namespace

TEST_F(Smash, TheCarHangsStillWhileItTurnsThenSlams) {
    StartSmash();
    EXPECT_TRUE(sounds->IsPlayingTheClip("Smash Init"));
    // Gravity points down, so the sign is turned to get a speed; the factor 1.001 leaves room for
    // rounding.
    const float oneStepOfGravity = -physics.gravity().y * kStep * 1.001f;
    int turning = 0;
    // The cap of 200 steps ends the loop if the attitude is never reached. No frame runs after the
    // loop, so the downward speed checked below belongs to the very step that reached it.
    while (!rocket->isTargetAttitudeBeforeSmashAchieved && turning < 200) {
        // Whatever it had before, nothing but this step's gravity moves it.
        EXPECT_EQ(rb->velocity().x, 0.0f);
        EXPECT_EQ(rb->velocity().z, 0.0f);
        EXPECT_LE(std::fabs(rb->velocity().y), oneStepOfGravity);
        EXPECT_LT(rb->angularVelocity().magnitude(), 1e-4f);
        Frame();
        ++turning;
    }
    EXPECT_GT(turning, 10) << "the turn takes a while at this rate";
    EXPECT_TRUE(rocket->isSmashingForcePerformed);
    EXPECT_LT(rb->velocity().y, -15.0f) << "slammed down in the step the attitude was reached";
    EXPECT_NEAR(car->transform().eulerAngles().x, 30.0f, 0.2f);
}

TEST_F(Smash, ALandingOnAllWheelsEndsCleanOnlyWithinTheLimit) {
    struct Case {
        const char* name;
        int partialSteps;
        bool clean;
    };
    // One step on a single wheel is inside the 0.1 s limit set by the fixture, six steps are past
    // it.
    for (Case c : {Case{"quick", 1, true}, Case{"late", 6, false}}) {
        SetGrounded(0);
        rocket->airJumpDone = false;
        Frame();
        StartSmash();
        Frame(100);
        // Silenced before the landing, so that the clip can be playing later only because of this
        // landing.
        sounds->Stop("Smash End");
        SetGrounded(1);
        Frame(c.partialSteps);
        EXPECT_FALSE(rocket->isSmashing) << c.name << ": the first wheel ends the smash";
        rb->SetVelocity({0.0f, -3.0f, 2.0f});
        const RocketPresentation& shown = *car->GetComponent<RocketPresentation>();
        const ParticleEffects::Effect effectBefore = shown.smashEndEffect();
        SetGrounded(4);
        Frame();
        EXPECT_EQ(sounds->IsPlayingTheClip("Smash End"), c.clean) << c.name;
        EXPECT_EQ(shown.smashEndEffect() != effectBefore && shown.smashEndEffect(), c.clean) << c.name;
        if (c.clean) {
            EXPECT_LT(rb->velocity().magnitude(), 0.25f) << "stopped dead on landing";
        } else {
            EXPECT_GT(rb->velocity().magnitude(), 1.0f) << "a late landing keeps its speed";
        }
        EXPECT_EQ(rocket->timeBtwFirstAndLastWheelContactSmashing, 0.0f);
    }
}

TEST_F(Smash, SmashOnTheGroundDoesNothingAndIsNotRemembered) {
    SetGrounded(1);
    Tap("<Keyboard>/g");
    Frame();
    SetGrounded(0);
    Frame(5);
    EXPECT_FALSE(rocket->isSmashing);
}

TEST_F(Smash, AForcedSmashRunsWithoutInputOrSwitchUntilACleanLanding) {
    rocket->skills.carCanSmash = false;
    rocket->isSmashBeingForced = true;
    Frame();
    EXPECT_TRUE(rocket->isSmashing);
    Frame(100);
    EXPECT_TRUE(rocket->isSmashBeingForced);
    // Going from no wheels to four in one step leaves no gap between first and last contact, so
    // this landing counts as clean.
    SetGrounded(4);
    Frame(2);
    EXPECT_FALSE(rocket->isSmashBeingForced);
    EXPECT_TRUE(static_cast<bool>(car->GetComponent<RocketPresentation>()->smashEndEffect()));
}

// The car comes down nose first at the smash attitude: while only its front
// wheels touch, the smash must let go so that the rest can come down, and a
// landing too slow to be clean still ends the forced smash.
TEST_F(Smash, AForcedSmashLetsTheCarSettleOnItsNoseAndEndsOnAllWheels) {
    rocket->isSmashBeingForced = true;
    Frame(100);
    ASSERT_TRUE(rocket->isSmashingForcePerformed);
    SetGrounded(2);
    Frame();
    // The car is levelled by hand: a smash still steering would turn it back towards 30 degrees
    // within the next 20 steps.
    car->transform().SetRotation(eng::Quaternion::identity());
    Frame(20);
    EXPECT_FALSE(rocket->isSmashing);
    EXPECT_LT(std::fabs(car->transform().eulerAngles().x), 0.01f) << "not tilted back to the smash attitude";
    SetGrounded(4);
    Frame();
    EXPECT_FALSE(rocket->isSmashBeingForced);
    SetGrounded(0);
    Frame(5);
    EXPECT_FALSE(rocket->isSmashing) << "the next time in the air is free";
}

TEST_F(Smash, AThirdJumpPressSmashesOnlyWithinTheWindowOfTheAirPress) {
    struct Case {
        int stepsAfterAirPress;
        bool smashes;
    };
    for (Case c : {Case{10, true}, Case{20, false}}) {
        rocket->ResetSmash();
        rocket->airJumpDone = false;
        Frame();
        Tap("<Keyboard>/h");
        Frame();  // the air press: the flip window opens
        ASSERT_TRUE(rocket->airJumpDone);
        // The count includes both press frames: for 10 it is one for the air press, 8 here and one
        // for the second press.
        Frame(c.stepsAfterAirPress - 2);
        Tap("<Keyboard>/h");
        Frame();
        EXPECT_EQ(rocket->isSmashing, c.smashes) << c.stepsAfterAirPress << " steps";
        Frame(5);
        EXPECT_EQ(rocket->isSmashing, c.smashes) << "a late press is used up, not kept";
    }
}
