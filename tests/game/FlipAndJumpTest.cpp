/*
 * Drives the car's jump and air-flip rules frame by frame, with key taps, a stick and a chosen
 * number of grounded wheels, and reads the outcome from the body's velocity, its constraints and
 * the clips playing. The fixture switches the first jump, the second jump and the flip on, and a
 * test then changes the setting it is about. A press in the air opens a short window: a stick
 * direction within it starts a flip, and a window that runs out gives the second jump.
 */
#include "RocketCarFixture.h"

namespace {
struct FlipAndJump : RocketCarFixture {
    FlipAndJump() {
        rocket->skills.carCanJumpFirst = true;
        rocket->skills.carCanFlip = true;
        rocket->skills.carCanJumpSecond = true;
        // The two heights differ, so a speed check also tells which jump was made.
        rocket->jumps.jumpHeight = 4.0f;
        rocket->jumps.secondJumpHeight = 2.0f;
        rocket->flips.flipMaxDelayFromJumpTriggeredTime = 0.2f;
        rocket->flips.flipingForwardMaxTime = rocket->flips.flipingRightMaxTime = 0.5f;
        rocket->flips.flipForwardTorqueAnimCurve = eng::AnimationCurve::Linear(0.0f, 20000.0f, 0.5f, 20000.0f);
        rocket->flips.flipRightTorqueAnimCurve = eng::AnimationCurve::Linear(0.0f, 20000.0f, 0.5f, 20000.0f);
        rocket->flips.flipForwardAntiGravityAnimCurve = eng::AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 1.0f);
        // Without gravity a jump's speed stays as it was given, so a test can compare it with zero
        // or with the jump speed many frames later.
        rb->SetUseGravity(false);
    }
    // Airborne with the first jump's air press still to come.
    void Airborne() {
        SetGrounded(0);
        Begin();
        Frame();
    }
};
}  // namespace

TEST_F(FlipAndJump, TheFirstJumpThrowsTheCarUpWithItsSoundAndLocksTheRoll) {
    SetGrounded(4);
    Begin();
    Tap("<Keyboard>/h");
    Frame();
    EXPECT_NEAR(rb->velocity().y, JumpSpeed(4.0f), 1e-3f);
    EXPECT_TRUE(sounds->IsPlayingTheClip("Jump First"));
    EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints::FreezeRotationZ);
    SetGrounded(0);
    Frame();
    EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints::None) << "the lock lasts while a wheel touches";
}

TEST_F(FlipAndJump, AWindowOfZeroGivesTheSecondJumpInTheStepOfTheAirPress) {
    for (float window : {0.0f, 0.1f}) {
        rocket->flips.flipMaxDelayFromJumpTriggeredTime = window;
        // The car is reused from the pass before, so its spent air press and its speed have to be
        // cleared.
        rocket->airJumpDone = false;
        rb->SetVelocity(eng::Vector3::zero());
        Airborne();
        Tap("<Keyboard>/h");
        Frame();
        // The press itself sets this: with a window of 0.1 it is already true while the speed is
        // still 0.
        EXPECT_TRUE(rocket->airJumpDone);
        EXPECT_NEAR(rb->velocity().y, window == 0.0f ? JumpSpeed(2.0f) : 0.0f, 1e-3f) << "window " << window;
        Frame(10);
        EXPECT_NEAR(rb->velocity().y, JumpSpeed(2.0f), 1e-3f) << "window " << window << " has run out";
        EXPECT_TRUE(sounds->IsPlayingTheClip("Jump Second"));
    }
}

TEST_F(FlipAndJump, AStickInTheWindowFlipsAndNeverJumpsAgain) {
    Airborne();
    Tap("<Keyboard>/h");
    Stick(0.0f, 0.3f);  // exactly the dead length: still no direction
    Frame(3);
    EXPECT_FALSE(rocket->isFlipingForward);
    Stick(0.0f, 1.0f);
    Frame();
    EXPECT_TRUE(rocket->isFlipingForward);
    EXPECT_TRUE(sounds->IsPlayingTheClip("Flip"));
    Stick(0.0f, 0.0f);
    // The flip carries on with the stick released, and a speed of 0 shows that the press was not
    // also spent on a jump.
    Frame(20);
    EXPECT_FALSE(sounds->IsPlayingTheClip("Jump Second"));
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
    EXPECT_GT(LocalAngularVelocity().x, 1.0f) << "a forward flip pitches the nose down";
    Frame(10);
    EXPECT_FALSE(rocket->isFlipingForward) << "the flip ends after its length";
    EXPECT_EQ(rocket->flipingForwardCurrentTime, 0.0f);
}

TEST_F(FlipAndJump, ADiagonalStickFlipsSideways) {
    Airborne();
    Tap("<Keyboard>/h");
    // Both parts are equally large, so this is the tie, and it goes to the sideways flip.
    Stick(-0.7f, 0.7f);
    Frame(2);
    EXPECT_TRUE(rocket->isFlipingLeft);
    EXPECT_FALSE(rocket->isFlipingForward);
    Frame(5);
    EXPECT_GT(LocalAngularVelocity().z, 1.0f) << "a left flip lifts the right side";
}

TEST_F(FlipAndJump, AFlipEndsWhenTwoWheelsTouch) {
    Airborne();
    rocket->isFlipingRight = true;
    Frame(3);
    EXPECT_TRUE(rocket->isFlipingRight);
    SetGrounded(2);
    Frame();
    EXPECT_FALSE(rocket->isFlipingRight);
}

TEST_F(FlipAndJump, WithoutTheFlipSwitchTheAirPressIsDropped) {
    rocket->skills.carCanFlip = false;
    // A window of zero would give the second jump at once if the press were accepted, so the quiet
    // frames below show that it was dropped.
    rocket->flips.flipMaxDelayFromJumpTriggeredTime = 0.0f;
    Airborne();
    Tap("<Keyboard>/h");
    Frame(15);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    EXPECT_FALSE(rocket->airJumpDone);
}

TEST_F(FlipAndJump, PressesWaitForTheSkillsAndForTheAir) {
    // Skills off on the ground: the press waits, and jumps once they are back.
    SetGrounded(4);
    rocket->areSkillsEnabled = false;
    Begin();
    Tap("<Keyboard>/h");
    Frame(5);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    rocket->areSkillsEnabled = true;
    Frame();
    EXPECT_NEAR(rb->velocity().y, JumpSpeed(4.0f), 1e-3f);

    // No first jump on this car: the press waits until the car is airborne
    // and then opens the flip window instead.
    rocket->skills.carCanJumpFirst = false;
    // Clears the speed of the jump just made, so that the zero below speaks for the second press.
    rb->SetVelocity({});
    Tap("<Keyboard>/h");
    Frame(5);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    EXPECT_FALSE(rocket->airJumpDone);
    SetGrounded(0);
    Frame();
    EXPECT_TRUE(rocket->airJumpDone);
}
