#include <memory>
#include <vector>

#include "game/scenes/CarTemplates.h"
#include "game/vehicle/RocketPresentation.h"
#include "RocketCarFixture.h"

namespace {

// A car with the shipped skills, shown by its presentation or with the
// presentation switched off before the first frame.
struct SkillRun : RocketCarFixture {
    explicit SkillRun(bool shown) {
        CarTemplates::TuneRocket(*rocket, CarTemplates::BuiltInTuning());
        rocket->drive.isContrailSpeedAvailable = true;
        rocket->drive.speedEvents = 5;
        if (!shown) car->GetComponent<RocketPresentation>()->SetEnabled(false);
        Begin();
    }
    void TestBody() override {}

    // Jumps, a flip, a smash that lands, a burn cut by an impulse and lit
    // again: the car's pose, speeds and burn after every step.
    std::vector<float> Trace() {
        SetGrounded(4);
        Run(2);
        TapAndRun("<Keyboard>/h", 3);
        SetGrounded(0);
        TapAndRun("<Keyboard>/h", 25);
        SetGrounded(4);
        Run(5);
        TapAndRun("<Keyboard>/h", 2);
        SetGrounded(0);
        Stick(0.0f, 1.0f);
        TapAndRun("<Keyboard>/h", 40);
        Stick(0.0f, 0.0f);
        TapAndRun("<Keyboard>/g", 30);
        SetGrounded(1);
        Run(2);
        SetGrounded(4);
        Run(20);
        nitrous->currentNitrous = 10.0f;
        Press("<Keyboard>/b");
        Run(5);
        TapAndRun("<Keyboard>/f", 30);
        Press("<Keyboard>/b", 0.0f);
        Run(5);
        return trace;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            const eng::Vector3 p = car->transform().position(), v = rb->velocity(), w = rb->angularVelocity();
            trace.insert(trace.end(), {p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z, static_cast<float>(rocket->burn)});
            for (const eng::ParticleSystem* ps : car->GetComponentsInChildren<eng::ParticleSystem>())
                if (ps->isEmitting()) ++effectSteps;
            if (sounds->IsPlayingTheClip("Jump First") || sounds->IsPlayingTheClip("Rocket Continuous")) ++soundSteps;
        }
    }
    void TapAndRun(const char* control, int frames) {
        Press(control);
        Run(1);
        Press(control, 0.0f);
        Run(frames - 1);
    }

    std::vector<float> trace;
    int effectSteps = 0;
    int soundSteps = 0;
};

}  // namespace

// The simulation never looks at what is shown: the same run, seen and
// heard or not, moves the car identically on every step.
TEST(RocketEvents, TheCarMovesTheSameWithoutItsPresentation) {
    auto shown = std::make_unique<SkillRun>(true);
    const std::vector<float> seen = shown->Trace();
    EXPECT_GT(shown->effectSteps, 0);
    EXPECT_GT(shown->soundSteps, 0);
    shown.reset();

    auto unseen = std::make_unique<SkillRun>(false);
    const std::vector<float> headless = unseen->Trace();
    EXPECT_EQ(unseen->effectSteps, 0) << "a car without its presentation shows nothing";
    EXPECT_EQ(unseen->soundSteps, 0);

    ASSERT_EQ(seen.size(), headless.size());
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i] != headless[i]) {
            ADD_FAILURE() << "the runs part at step " << i / 10 + 1 << ", value " << i % 10;
            break;
        }
}

namespace {
struct ImpulseHold : RocketCarFixture {
    explicit ImpulseHold(bool nozzles) {
        rocket->skills.carCanRocketImpulse = true;
        rocket->skills.carCanRocketContinuous = true;
        if (!nozzles) car->GetComponent<RocketPresentation>()->effects.rocketAnchors.clear();
        rb->SetUseGravity(false);
        SetGrounded(0);
        Begin();
    }
    void TestBody() override {}

    // Steps from the impulse's to the one that lights the burner again,
    // with the button held throughout.
    int StepsUntilRelit() {
        Frame(30);  // well past the start's impulse window
        nitrous->currentNitrous = 10.0f;
        Press("<Keyboard>/b");
        Frame(3);
        EXPECT_EQ(rocket->burn, VehicleRocket::Burn::Burning);
        Tap("<Keyboard>/f");
        EXPECT_EQ(rocket->burn, VehicleRocket::Burn::Idle) << "the impulse puts the burn out";
        int steps = 0;
        while (rocket->burn != VehicleRocket::Burn::Burning && steps < 100) {
            Frame();
            ++steps;
        }
        return steps;
    }
};
}  // namespace

// An impulse fired during a burn puts it out, and the burner lights again
// once the impulse's hold is over: the first step at or past 0.35 s is
// the 18th. The hold is the car's own, so a car with no nozzle to show
// the impulse waits as long as one with.
TEST(RocketEvents, TheBurnerWaitsOutTheImpulseWithOrWithoutNozzles) {
    for (bool nozzles : {true, false}) {
        auto car = std::make_unique<ImpulseHold>(nozzles);
        EXPECT_EQ(car->rocket->rocket.impulseHoldsBurnFor, 0.35f);
        EXPECT_EQ(car->StepsUntilRelit(), 18) << (nozzles ? "with a nozzle" : "without nozzles");
    }
}
