#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace eng;

namespace {

struct StepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct StepsCase {
    float frame;
    float step;
    int frames;
    int expectedSteps;
};

}  // namespace

class PhysicsSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(PhysicsSteps, FollowTheAccumulator) {
    const StepsCase c = GetParam();
    World world;
    world.clock().fixedDeltaTime = c.step;
    auto& counter = world.CreateGameObject("C").AddComponent<StepCounter>();
    for (int i = 0; i < c.frames; ++i) world.Frame(c.frame);
    EXPECT_EQ(counter.steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Frames, PhysicsSteps,
                         ::testing::Values(StepsCase{0.02f, 0.02f, 50, 50},      // one step a frame
                                           StepsCase{1 / 60.0f, 0.02f, 60, 50},  // some frames without a step
                                           StepsCase{0.05f, 0.02f, 10, 25},      // two or three a frame
                                           StepsCase{0.02f, 0.01f, 10, 20},      // smaller step
                                           StepsCase{0.3f, 0.02f, 1, 8},         // capped per frame
                                           StepsCase{1.0f, 0.02f, 1, 8}),        // long frame clamped, then capped
                         [](const ::testing::TestParamInfo<StepsCase>& info) {
                             const StepsCase& c = info.param;
                             return "frame" + std::to_string(static_cast<int>(c.frame * 1000 + 0.5f)) + "ms_step" +
                                    std::to_string(static_cast<int>(c.step * 1000 + 0.5f)) + "ms_x" +
                                    std::to_string(c.frames);
                         });

TEST(FrameLoop, TimeScaleAndStepChangesTakeEffectAtRunTime) {
    World world;
    auto& counter = world.CreateGameObject("C").AddComponent<StepCounter>();
    world.Run(1.0f, 0.02f);
    EXPECT_EQ(counter.steps, 50);
    world.clock().timeScale = 0.2f;
    world.clock().fixedDeltaTime = 0.02f * 0.2f;  // slow motion keeps the step rate in real time
    world.Run(1.0f, 0.02f);
    EXPECT_EQ(counter.steps, 100);
    EXPECT_NEAR(world.clock().time, 1.2, 1e-4);
    EXPECT_NEAR(world.clock().unscaledTime, 2.0, 1e-4);
    world.clock().timeScale = 0.0f;
    world.Run(0.5f, 0.02f);
    EXPECT_EQ(counter.steps, 100) << "a paused clock takes no steps";
}

namespace {

struct Waiter : Component {
    double gameResumedAt = -1;
    double realResumedAt = -1;
    int frames = 0;
    bool flag = false;
    bool untilMet = false;
    int asyncResult = 0;
    bool reachedEnd = false;

    Routine GameWait() {
        co_await WaitForSeconds{1.0f};
        gameResumedAt = world().clock().unscaledTime;
    }
    Routine RealWait() {
        co_await WaitForSecondsRealtime{1.0f};
        realResumedAt = world().clock().unscaledTime;
    }
    Routine CountFrames() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
    Routine AwaitFlag() {
        co_await WaitUntil{[this] { return flag; }};
        untilMet = true;
    }
    Task<int> SlowAnswer(int base) {
        co_await WaitForSeconds{0.1f};
        co_return base * 2;
    }
    Routine UseAnswer() {
        asyncResult = co_await SlowAnswer(21);
        co_await NextFrame{};
        reachedEnd = true;
    }
};

}  // namespace

TEST(Routines, GameTimeWaitsStretchUnderTimeScaleWhileRealTimeWaitsDoNot) {
    World world;
    world.clock().timeScale = 0.2f;
    auto& w = world.CreateGameObject("W").AddComponent<Waiter>();
    w.StartCoroutine(w.GameWait());
    w.StartCoroutine(w.RealWait());
    world.Run(6.0f, 1 / 60.0f);
    EXPECT_NEAR(w.realResumedAt, 1.0, 1.5 / 60);
    EXPECT_NEAR(w.gameResumedAt, 5.0, 1.5 / 60);
}

TEST(Routines, RunAtOnceToTheFirstWaitThenOncePerFrame) {
    World world;
    auto& w = world.CreateGameObject("W").AddComponent<Waiter>();
    int id = w.StartCoroutine(w.CountFrames());
    EXPECT_EQ(w.frames, 1);
    world.Frame(0.016f);
    world.Frame(0.016f);
    EXPECT_EQ(w.frames, 3);
    w.StopCoroutine(id);
    world.Frame(0.016f);
    EXPECT_EQ(w.frames, 3);
}

TEST(Routines, PredicateWaitAndAwaitedTaskValue) {
    World world;
    auto& w = world.CreateGameObject("W").AddComponent<Waiter>();
    w.StartCoroutine(w.AwaitFlag());
    w.StartCoroutine(w.UseAnswer());
    world.Run(0.05f, 0.01f);
    EXPECT_FALSE(w.untilMet);
    EXPECT_EQ(w.asyncResult, 0);
    w.flag = true;
    world.Run(0.1f, 0.01f);
    EXPECT_TRUE(w.untilMet);
    EXPECT_EQ(w.asyncResult, 42);
    EXPECT_TRUE(w.reachedEnd);
}

TEST(Routines, EndWithTheirObjectAndOnDeactivation) {
    World world;
    auto& a = world.CreateGameObject("A").AddComponent<Waiter>();
    auto& b = world.CreateGameObject("B").AddComponent<Waiter>();
    a.StartCoroutine(a.CountFrames());
    b.StartCoroutine(b.CountFrames());
    b.StartCoroutine(b.GameWait());
    world.Frame(0.016f);
    EXPECT_EQ(world.routines().size(), 3u);
    a.gameObject().SetActive(false);
    world.DestroyImmediate(b.gameObject());
    EXPECT_EQ(world.routines().size(), 0u);
    a.gameObject().SetActive(true);
    world.Frame(0.016f);
    EXPECT_EQ(a.frames, 2) << "a deactivated object's routine does not come back";
}

namespace {
struct Ticker : Component {
    std::vector<double> calls;
};
}  // namespace

TEST(Invoke, RepeatsOnGameTimeAndCancels) {
    World world;
    auto& t = world.CreateGameObject("T").AddComponent<Ticker>();
    int id = t.InvokeRepeating([&t] { t.calls.push_back(t.world().clock().time); }, 0.0f, 0.5f);
    auto& late = world.CreateGameObject("L").AddComponent<Ticker>();
    late.InvokeRepeating([&late] { late.calls.push_back(late.world().clock().time); }, 1.0f, 1.0f);
    world.Run(2.05f, 0.05f);
    ASSERT_EQ(t.calls.size(), 5u);  // at once, then 0.5, 1.0, 1.5, 2.0
    EXPECT_NEAR(t.calls[0], 0.05, 1e-6);
    EXPECT_NEAR(t.calls[4], 2.0, 1e-5);
    EXPECT_EQ(late.calls.size(), 2u);
    t.CancelInvoke(id);
    EXPECT_FALSE(t.IsInvoking());
    world.Run(1.0f, 0.05f);
    EXPECT_EQ(t.calls.size(), 5u);
}

namespace {
struct LateSystem : WorldSystem {
    int frames = 0;
    void EndFrame(World&) override { ++frames; }
};
// Sets up another system the first time it runs, as a subsystem created on
// first use does.
struct SpawningSystem : WorldSystem {
    void BeginFrame(World& world) override {
        for (int i = 0; i < 16 && !world.GetSystem<LateSystem>(); ++i) world.AddSystem<LateSystem>();
    }
};
}  // namespace

TEST(FrameLoop, SystemAddedFromAHookJoinsTheSameFrame) {
    World world;
    world.AddSystem<SpawningSystem>();
    world.Frame(0.016f);
    world.Frame(0.016f);
    ASSERT_NE(world.GetSystem<LateSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<LateSystem>()->frames, 2);
}

namespace {

struct HookCounter : WorldSystem {
    int begins = 0;
    int ends = 0;
    void BeginFrame(World&) override { ++begins; }
    void EndFrame(World&) override { ++ends; }
};

// Sets up further systems on first use, from inside its own hook; enough
// of them that the world's list of systems has to grow meanwhile.
struct LazyInstaller : WorldSystem {
    std::vector<HookCounter*> installed;
    void BeginFrame(World& world) override {
        if (installed.empty())
            for (int i = 0; i < 40; ++i) installed.push_back(&world.AddSystem<HookCounter>());
    }
};

}  // namespace

TEST(FrameLoop, ASystemAddedFromAHookTakesPartFromThatHookOn) {
    World world;
    auto& installer = world.AddSystem<LazyInstaller>();
    world.Frame(0.02f);
    world.Frame(0.02f);
    ASSERT_EQ(installer.installed.size(), 40u);
    for (const HookCounter* added : installer.installed) {
        EXPECT_EQ(added->begins, 2) << "added during the first BeginFrame, it still had that one";
        EXPECT_EQ(added->ends, 2);
    }
}

namespace {
// Slows the game down to a quarter at the fifth step, for 0.1 s of real
// time on the steps' clock, and writes down, per step, its game time and
// what fired in it: "s" the slow motion's end, "i" a fixed-clock call.
struct SlowMotionTrace : Component {
    std::string trace;
    void Start() override {
        InvokeRepeatingFixed([this] { trace += "i"; }, 0.05f, 0.05f);
    }
    void FixedUpdate() override {
        char at[16];
        std::snprintf(at, sizeof at, " %.3f", world().clock().fixedTime);
        trace += at;
        if (world().clock().fixedStepCount == 5) StartCoroutine(Slow());
    }
    Routine Slow() {
        Time::SetTimeScale(0.25f);
        Time::SetFixedDeltaTime(0.005f);
        co_await WaitForFixedSecondsRealtime{0.1f};
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
        trace += "s";
    }
};

// `startFirst`: the scene's Starts run before the first frame, as a
// windowed run does them.
std::string TraceAt(float frame, bool startFirst = false) {
    World world;
    auto& traced = world.CreateGameObject("T").AddComponent<SlowMotionTrace>();
    if (startFirst) world.StartPending();
    world.Run(0.4f, frame);
    return traced.trace;
}
}  // namespace

// Slow motion begun and ended inside steps, and calls on the fixed clock,
// fall on the same steps at the same game times whatever the frame rate:
// the steps keep to real time, 0.02 s each, slowed or not.
TEST(FrameLoop, TheStepsAndTheFixedClockFallAlikeAtAnyFrameRate) {
    const std::string reference = TraceAt(0.02f);
    // Five quarter-length steps, 0.1 s of real time, then full ones again.
    EXPECT_NE(reference.find(" 0.100i 0.105 0.110 0.115 0.120 0.125s 0.145"), std::string::npos) << reference;
    EXPECT_EQ(std::count(reference.begin(), reference.end(), 'i'), 6) << "every 0.05 s of game time: " << reference;
    for (float frame : {1.0f / 60.0f, 0.025f, 0.04f, 0.05f, 0.08f, 0.1f}) EXPECT_EQ(TraceAt(frame), reference) << frame;
    EXPECT_EQ(TraceAt(1.0f / 60.0f, true), reference) << "started before the first frame";
}

namespace {
struct StartFlag : Component {
    bool started = false;
    void Start() override { started = true; }
};
// Counts its Starts and, in its first, adds a component that needs one too.
struct StartCounter : Component {
    int starts = 0;
    void Start() override {
        if (++starts == 1) gameObject().AddComponent<StartFlag>();
    }
};
}  // namespace

// What a scene sets up in Start can run before the first frame is timed:
// every waiting Start runs, those it creates too, with no clock or step
// moved, and the first frame starts nothing again.
TEST(FrameLoop, PendingStartsRunBeforeTheFirstFrameAndOnlyOnce) {
    World world;
    GameObject& go = world.CreateGameObject("Scene");
    auto& counter = go.AddComponent<StartCounter>();
    world.StartPending();
    EXPECT_EQ(counter.starts, 1);
    ASSERT_NE(go.GetComponent<StartFlag>(), nullptr);
    EXPECT_TRUE(go.GetComponent<StartFlag>()->started);
    EXPECT_EQ(world.clock().frameCount, 0);
    EXPECT_EQ(world.clock().fixedStepCount, 0);
    world.Frame(0.05f);
    EXPECT_EQ(counter.starts, 1);
}

// A replay watched faster or slower runs the same steps at the same game
// times, only more or fewer of them per real second: the trace of 0.4 s
// of the world's time is the same at every playback rate and frame
// length, a long frame at 4x included (20 steps in one frame, none
// dropped). At rate 0 nothing runs, while the frame's own length still
// reaches the watcher.
TEST(FrameLoop, APlaybackRateRunsTheSameStepsFasterOrSlower) {
    const std::string reference = TraceAt(0.02f);
    struct Case {
        float rate, frame;
        int frames;
    };
    for (const Case c : {Case{0.5f, 1.0f / 60.0f, 48}, Case{2.0f, 1.0f / 60.0f, 12}, Case{4.0f, 1.0f / 60.0f, 6},
                         Case{4.0f, 0.1f, 1}}) {
        World world;
        world.clock().playbackRate = c.rate;
        auto& traced = world.CreateGameObject("T").AddComponent<SlowMotionTrace>();
        for (int i = 0; i < c.frames; ++i) world.Frame(c.frame);
        EXPECT_EQ(traced.trace, reference) << c.rate << "x, frames of " << c.frame;
        EXPECT_FLOAT_EQ(world.clock().wallDeltaTime, c.frame);
    }
    World still;
    still.clock().playbackRate = 0.0f;
    auto& traced = still.CreateGameObject("T").AddComponent<SlowMotionTrace>();
    for (int i = 0; i < 30; ++i) still.Frame(0.02f);
    EXPECT_EQ(traced.trace, "");
    EXPECT_EQ(still.clock().time, 0.0);
    EXPECT_FLOAT_EQ(still.clock().wallDeltaTime, 0.02f);

    // Stopped inside a step, a long frame's remaining steps do not run.
    struct StopAtThree : Component {
        void FixedUpdate() override {
            if (world().clock().fixedStepCount == 3) world().clock().playbackRate = 0.0f;
        }
    };
    World stopped;
    stopped.clock().playbackRate = 4.0f;
    stopped.CreateGameObject("S").AddComponent<StopAtThree>();
    stopped.Frame(0.1f);
    stopped.Frame(0.1f);
    EXPECT_EQ(stopped.clock().fixedStepCount, 3);
}
