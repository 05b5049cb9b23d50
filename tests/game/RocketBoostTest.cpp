/*
 * Drives a simulated rocket car with key presses and checks what its rocket does to speed, nitrous
 * store, burn state, sounds and flames. The cases set skills and store, step the world in 0.02 s
 * frames, then read the results back from the rocket, the body and the presentation. Those built
 * on RocketBoost run without gravity, so forward speed comes from thrust or from the test itself.
 * A Tap is followed by one more Frame before its result is read.
 */
#include "game/vehicle/RocketPresentation.h"
#include "RocketCarFixture.h"

namespace {
// The car floats with no wheel down. Skill and force are set before Begin so that the start frame
// already finds them; with no DataController in the world the start leaves the force alone.
struct RocketBoost : RocketCarFixture {
    RocketBoost() {
        rocket->skills.carCanRocketImpulse = true;
        rocket->rocketImpulseForce = 5000.0f;  // 5 m/s on this car
        rb->SetUseGravity(false);
        SetGrounded(0);
        Begin();
    }
    float ForwardSpeed() const { return LocalVelocity().z; }
    // Dereferences the lookup unchecked, so the car must still have its presentation component.
    RocketPresentation& shown() const { return *car->GetComponent<RocketPresentation>(); }
};
}  // namespace

// The two cases bracket the end of the window: 19 steps are 0.38 s and 21 steps are 0.42 s. Moving
// the end past either one fails here.
TEST_F(RocketBoost, ASecondPressFiresOnlyInsideTheWindow) {
    struct Case {
        int stepsBetween;
        bool fires;
    };
    for (Case c : {Case{19, true}, Case{21, false}}) {
        // The firing case leaves 7.0 in the store and the car at 5 m/s, so both are put back
        // before the next case.
        nitrous->currentNitrous = 10.0f;
        rb->SetVelocity(eng::Vector3::zero());
        Frame(30);  // well past any earlier window
        Tap("<Keyboard>/b");
        Frame();  // the first press is handled in this step
        EXPECT_EQ(ForwardSpeed(), 0.0f) << "a single press only opens the window";
        // The Frame above and the one inside the second Tap are the two steps taken off here: for
        // 19 that is 1 + 17 + 1.
        Frame(c.stepsBetween - 2);
        Tap("<Keyboard>/b");
        Frame();  // handled `stepsBetween` steps after the first
        EXPECT_NEAR(ForwardSpeed(), c.fires ? 5.0f : 0.0f, 1e-3f) << c.stepsBetween << " steps apart";
        EXPECT_EQ(nitrous->currentNitrous, c.fires ? 7.0f : 10.0f);
        EXPECT_EQ(ParticleEffects::IsEmitting(shown().impulseRocketEffects(), 0), c.fires);
        EXPECT_EQ(sounds->IsPlayingTheClip("Rocket Impulse"), c.fires);
        // The clip could still be sounding when the second case runs, and its check for silence
        // would then fail.
        sounds->Stop("Rocket Impulse");
    }
}

// One press of f is enough, where b needs two. The cost is 3, and a store of exactly 3 still pays
// it, so the comparison includes equality.
TEST_F(RocketBoost, AnImpulseAtExactlyItsCostEmptiesTheStore) {
    nitrous->currentNitrous = 3.0f;
    Tap("<Keyboard>/f");
    Frame();
    EXPECT_NEAR(ForwardSpeed(), 5.0f, 1e-3f);
    EXPECT_EQ(nitrous->currentNitrous, 0.0f);

    Frame(30);
    Tap("<Keyboard>/f");
    Frame();
    // The car keeps the 5 m/s of the first impulse because nothing slows it; a second impulse
    // would have made it 10.
    EXPECT_NEAR(ForwardSpeed(), 5.0f, 1e-3f) << "an empty store fires nothing";
}

TEST_F(RocketBoost, AnImpulseEndsAForwardFlipOnly) {
    struct Case {
        const char* name;
        bool VehicleRocket::*flag;
    };
    const Case cases[] = {{"forward", &VehicleRocket::isFlipingForward},
                          {"rearward", &VehicleRocket::isFlipingRearward},
                          {"right", &VehicleRocket::isFlipingRight},
                          {"left", &VehicleRocket::isFlipingLeft}};
    // At 100 s these times cannot run out during the few steps of this test, so a flag that clears
    // was cleared by the impulse.
    rocket->flips.flipingForwardMaxTime = rocket->flips.flipingRightMaxTime = 100.0f;
    for (const Case& c : cases) {
        // Four impulses at 3 each need 12, more than one filling of 10.
        nitrous->currentNitrous = 10.0f;
        rocket->*c.flag = true;
        Frame();
        Tap("<Keyboard>/f");
        Frame();
        // The comparison is the expected value: false for forward, which must be cleared, and true
        // for the other three, which must survive.
        EXPECT_EQ(rocket->*c.flag, c.flag != &VehicleRocket::isFlipingForward) << c.name;
        rocket->*c.flag = false;
    }
}

TEST_F(RocketBoost, AnImpulseCancelsARunningSmash) {
    nitrous->currentNitrous = 10.0f;
    // The flags are set by hand to a smash whose force has already been applied, so clearing
    // isSmashing alone does not pass.
    rocket->isSmashing = true;
    rocket->isTargetAttitudeBeforeSmashAchieved = true;
    rocket->isSmashingForcePerformed = true;
    Tap("<Keyboard>/f");
    Frame();
    EXPECT_FALSE(rocket->isSmashing);
    EXPECT_FALSE(rocket->isTargetAttitudeBeforeSmashAchieved);
    EXPECT_FALSE(rocket->isSmashingForcePerformed);
}

// The 2.0 is a threshold for lighting, not a price taken at once. A step drains 10 * 0.02 = 0.2,
// so 2.0 feeds about ten steps, and each adds 0.2 m/s, which gives roughly 2 m/s at the end.
TEST_F(RocketBoost, AContinuousBurnNeedsTheFullStartCostThenDrainsToEmpty) {
    rocket->skills.carCanRocketContinuous = true;
    rocket->rocketContinuosForce = 10000.0f;  // 10 m/s each second
    rocket->tireFrictionBalanceByRocket = 0.8f;
    rocket->tireFrictionBalanceBase = 0.5f;
    nitrous->depletionRate = 10.0f;
    nitrous->currentNitrous = 1.99f;
    // The key stays down until the release near the end, so the burn lights at 2.0 without a new
    // press.
    Press("<Keyboard>/b");
    Frame(3);
    EXPECT_EQ(ForwardSpeed(), 0.0f) << "below the start cost the rocket does not light";
    EXPECT_FALSE(ParticleEffects::IsPlaying(shown().continuousRocketEffects(), 0));

    EXPECT_EQ(rocket->burn, VehicleRocket::Burn::Idle);

    nitrous->currentNitrous = 2.0f;
    Frame();
    EXPECT_EQ(rocket->burn, VehicleRocket::Burn::Burning);
    EXPECT_TRUE(ParticleEffects::IsPlaying(shown().continuousRocketEffects(), 0));
    EXPECT_TRUE(sounds->IsPlayingTheClip("Rocket Continuous"));
    EXPECT_EQ(controller->tireFrictionBalance, 0.8f);
    EXPECT_TRUE(nitrous->isUsingNitrous);
    EXPECT_LT(nitrous->currentNitrous, 2.0f);

    Frame(15);  // 1.8 left after the start, 0.2 a step: empty within ten steps
    EXPECT_EQ(nitrous->currentNitrous, 0.0f);
    EXPECT_FALSE(ParticleEffects::IsEmitting(shown().continuousRocketEffects(), 0));
    EXPECT_FALSE(sounds->IsPlayingTheClip("Rocket Continuous"));
    EXPECT_FALSE(nitrous->isUsingNitrous);
    EXPECT_EQ(controller->tireFrictionBalance, 0.5f);
    EXPECT_GT(ForwardSpeed(), 1.5f);
    EXPECT_LT(ForwardSpeed(), 2.5f) << "about ten steps of thrust";
    // An empty store puts the burn in a state of its own while the key is held; the step after the
    // release returns it to Idle.
    EXPECT_EQ(rocket->burn, VehicleRocket::Burn::OutOfNitrous);
    Press("<Keyboard>/b", 0.0f);
    Frame();
    EXPECT_EQ(rocket->burn, VehicleRocket::Burn::Idle);
}

// The burn is the car's own state, not its flame's: a car with no nozzle
// to show a flame burns as long and pays its start once, like any other.
using RocketBurn = RocketCarFixture;

TEST_F(RocketBurn, ACarWithoutNozzlesPaysItsStartOnce) {
    // The anchors are removed before Begin, so the car starts with nowhere to show a flame. The
    // lower bound on the store works out at 10 - 0.2 - 1.0 = 8.8.
    car->GetComponent<RocketPresentation>()->effects.rocketAnchors.clear();
    rocket->skills.carCanRocketContinuous = true;
    nitrous->depletionRate = 10.0f;  // 0.2 a step
    SetGrounded(0);
    Begin();
    nitrous->currentNitrous = 10.0f;
    Press("<Keyboard>/b");
    Frame(5);
    EXPECT_EQ(rocket->burn, VehicleRocket::Burn::Burning);
    // A start of 0.2 and at most five steps of drain; paying the start on
    // every step would leave 8.
    EXPECT_GE(nitrous->currentNitrous, 10.0f - 0.2f - 5 * 0.2f - 1e-4f);
}

TEST_F(RocketBoost, WithoutTheImpulseSwitchAPressSkipsTheThrustForThatStep) {
    rocket->skills.carCanRocketImpulse = false;
    rocket->skills.carCanRocketContinuous = true;
    rocket->rocketContinuosForce = 10000.0f;
    nitrous->currentNitrous = 10.0f;
    Press("<Keyboard>/b");
    Frame();  // the step of the press uses it up: no thrust in it
    EXPECT_EQ(ForwardSpeed(), 0.0f);
    Frame();  // held: the burn lights
    const float lit = ForwardSpeed();
    // One step of thrust is 10000 / 1000 * 0.02 = 0.2 m/s.
    EXPECT_NEAR(lit, 0.2f, 1e-4f);
    Frame();
    EXPECT_NEAR(ForwardSpeed(), lit + 0.2f, 1e-4f);
}

TEST_F(RocketBoost, TheFirstTwoContrailsBurnAboveTheirSpeed) {
    rocket->drive.isContrailSpeedAvailable = true;
    rocket->drive.speedEvents = 20;
    const auto& trails = shown().contrailEffects();
    rb->SetVelocity({0.0f, 0.0f, 25.0f});
    Frame();
    EXPECT_TRUE(ParticleEffects::IsEmitting(trails, 0));
    EXPECT_TRUE(ParticleEffects::IsEmitting(trails, 1));
    // With gravity off the speed is still 20 when the step compares it. Both trails were burning
    // at 25, so this also checks that they go out again.
    rb->SetVelocity({0.0f, 0.0f, 20.0f});
    Frame();
    EXPECT_FALSE(ParticleEffects::IsEmitting(trails, 0)) << "exactly the speed is not above it";
    EXPECT_FALSE(ParticleEffects::IsEmitting(trails, 1));
}
