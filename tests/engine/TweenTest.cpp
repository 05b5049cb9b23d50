/*
 * Checks tweens by running a world in fixed frames and comparing the tweened values with ones
 * worked out by hand. The fixture adds the tween system to its world before a test body makes a
 * tween; the static Tweens calls then create, count and kill tweens there. Tweens reach their
 * values through getter and setter lambdas or through a component's alpha or colour. Callbacks
 * count starts, updates and completions, and handles tell whether a tween is still active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {

// A UI-like component with an opacity, as canvas groups have.
struct Panel : Component {
    float a = 0.0f;
    int writes = 0;
    float alpha() const { return a; }
    void SetAlpha(float v) {
        a = v;
        ++writes;
    }
};

// An image-like component with only a colour.
struct Tinted : Component {
    // The colour channels differ from each other, so a fade that touched or swapped one would
    // show.
    Color c{1.0f, 0.5f, 0.25f, 0.0f};
    Color color() const { return c; }
    void SetColor(Color v) { c = v; }
};

// Frames of 1/8 s keep the clock's sums exact.
constexpr float kFrame = 0.125f;

class Tweening : public ::testing::Test {
protected:
    Tweening() { world.AddSystem<TweenSystem>(); }
    // Pass multiples of 1/8 s, so that the run is a whole number of frames: 0.25 is two.
    void Seconds(float s) { world.Run(s, kFrame); }
    Panel& NewPanel(float alpha = 0.0f) {
        Panel& p = world.CreateGameObject("Panel").AddComponent<Panel>();
        p.a = alpha;
        return p;
    }
    World world;
    float value = 0.0f;
    // With a linear ease the expected value is start + (end - start) * time / duration, so tests
    // can state it directly.
    Tween& Linear(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

}  // namespace

TEST_F(Tweening, AValueTweenMovesOverItsDurationAndCompletesOnce) {
    int starts = 0, updates = 0, completes = 0;
    Linear(10.0f, 1.0f).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Seconds(0.75f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::System().size(), 0u) << "a finished tween leaves the system";
}

TEST_F(Tweening, ADelayedTweenReadsItsStartWhenTheDelayEnds) {
    int starts = 0;
    Linear(10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++starts; });
    Seconds(0.25f);
    // A start read when the tween was made would be 0, and the last check would then see 5. Read
    // after the delay it is 6, and 6 + (10 - 6) * 0.5 = 8.
    value = 6.0f;  // changed during the delay
    Seconds(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 6.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f) << "halfway from 6, not from 0";
}

TEST_F(Tweening, ATweenMadeDuringAFrameShowsItsStartAndMovesFromTheNext) {
    struct Starter : Component {
        float* value;
        void Start() override {
            Tweens::To<float>([this] { return *value; }, [this](float v) { *value = v; }, 1.0f, 1.0f)
                .SetEase(Ease::Linear);
        }
    };
    value = 0.0f;
    // Start runs within the first Frame call, not within AddComponent, so the pointer is set
    // before the lambdas use it.
    world.CreateGameObject("S").AddComponent<Starter>().value = &value;
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(value, 0.0f);
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(value, 0.125f);
}

TEST_F(Tweening, YoyoLoopsGoBackAndForthWithTheEaseMirrored) {
    Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
        .SetEase(Ease::InQuad)
        .SetLoops(3, LoopType::Yoyo);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Seconds(1.0f);  // halfway back
    // InQuad squares the time, so 0.5 gives 0.25 on the way up. Starting the ease afresh on the
    // way back would give 1 - 0.25 = 0.75 here instead.
    EXPECT_FLOAT_EQ(value, 0.25f) << "the way back runs the ease backwards";
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, EaseAt(Ease::InQuad, 0.25f));
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(value, 1.0f) << "an odd number of rounds ends at the end";
    EXPECT_EQ(Tweens::System().size(), 0u);
}

TEST_F(Tweening, RestartAndForeverLoops) {
    Panel& restart = NewPanel();
    Tweens::Fade(restart, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2);
    Panel& forever = NewPanel(0.3f);
    TweenHandle pulse =
        Tweens::Fade(forever, 0.8f, 0.5f).SetEase(Ease::Linear).SetLoops(Tween::kForever, LoopType::Yoyo);
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(restart.a, 0.25f) << "the second round starts over";
    EXPECT_NEAR(forever.a, 0.55f, 1e-5f) << "third half-cycle, halfway up";
    Seconds(100.0f);
    EXPECT_FLOAT_EQ(restart.a, 1.0f);
    EXPECT_TRUE(pulse.IsPlaying()) << "forever never completes";
    EXPECT_NEAR(forever.a, 0.55f, 1e-5f) << "101.25 s is 202 half-cycles and a half: halfway up again";
}

TEST_F(Tweening, AKilledTweenKeepsItsValueAndDoesNotComplete) {
    int completes = 0;
    TweenHandle h = Linear(10.0f, 1.0f).OnComplete([&] { ++completes; });
    Seconds(0.5f);
    h.Kill();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(h.IsActive());
    h.Kill();  // a dead handle does nothing

    // This one starts from the 5 the killed tween left and has reached 8.75 after a quarter
    // second, so 20 can only come from the jump.
    TweenHandle done = Linear(20.0f, 1.0f).OnComplete([&] { ++completes; });
    Seconds(0.25f);
    done.Kill(true);
    EXPECT_FLOAT_EQ(value, 20.0f) << "killing with completion jumps to the end";
    EXPECT_EQ(completes, 1);
}

TEST_F(Tweening, KillByTargetReachesOnlyThatTargetsTweens) {
    Panel& a = NewPanel();
    Panel& b = NewPanel();
    Tweens::Fade(a, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Still waiting out its delay when Kill is called, yet it counts towards the 2. Had it
    // survived, it would start at 0.5 s from 0.25 and bring the alpha to 0.4375 by the check at
    // 0.75 s.
    Tweens::Fade(a, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Tweens::Fade(b, 1.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a.a, 0.25f);
    EXPECT_FLOAT_EQ(b.a, 0.75f);
    Tweens::KillAll();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(b.a, 0.75f);
    EXPECT_EQ(Tweens::System().size(), 0u);
}

TEST_F(Tweening, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    Panel& panel = NewPanel();
    int completes = 0;
    TweenHandle h = Tweens::Fade(panel, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    Seconds(0.25f);
    world.DestroyImmediate(panel.gameObject());
    Seconds(1.0f);  // the sanitizer catches any write to the freed panel
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completes, 0);
    // Even asking for completion must not run the callback or write the end value, because the
    // panel is gone.
    h.Kill(true);
    EXPECT_EQ(completes, 0) << "completing a tween of a destroyed object touches nothing";
}

TEST_F(Tweening, RealTimeTweensRunWhileTheGameIsPaused) {
    Panel& fader = NewPanel();
    Panel& scaled = NewPanel();
    Tweens::Fade(fader, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    Tweens::Fade(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Run counts unscaled seconds, so it still covers its half second with the game's time at a
    // standstill. At scale 0.5 the next half second is worth 0.25 s to the scaled tween.
    world.clock().timeScale = 0.0f;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fader.a, 0.5f);
    EXPECT_FLOAT_EQ(scaled.a, 0.0f);
    world.clock().timeScale = 0.5f;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fader.a, 1.0f);
    EXPECT_FLOAT_EQ(scaled.a, 0.25f) << "game-time tweens follow slow motion";
}

TEST_F(Tweening, TimeScalePauseAndPlay) {
    Panel& heart = NewPanel(0.3f);
    Tween& pulse = Tweens::Fade(heart, 0.8f, 0.5f).SetEase(Ease::Linear).SetTimeScale(2.0f);
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(heart.a, 0.55f) << "twice as fast";
    // Unlike the reference, a handle can still be asked about the tween after it has ended, as the
    // last check does.
    TweenHandle h = pulse;
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(heart.a, 0.55f);
    h.Play();
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(heart.a, 0.8f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(Tweening, ATimeScaleSetFromOnUpdateTakesEffectOnTheNextStep) {
    float speed = 1.0f;
    Panel& heart = NewPanel(0.3f);
    Tween& pulse = Tweens::Fade(heart, 0.8f, 0.5f).SetEase(Ease::Linear).SetLoops(Tween::kForever, LoopType::Yoyo);
    // The callback runs after the step has used the old speed, so a new one counts from the
    // following step. Changing the captured variable lets the test choose the frame.
    pulse.OnUpdate([&pulse, &speed] { pulse.SetTimeScale(speed); });
    Seconds(0.125f);
    speed = 3.0f;
    Seconds(0.125f);  // this step still at speed 1, the next ones at 3
    Seconds(0.125f);
    // 0.125 + 0.125 + 3 * 0.125 = 0.625 s of play: 0.125 s into the way back.
    EXPECT_NEAR(heart.a, 0.675f, 1e-5f);
}

TEST_F(Tweening, IntegerCountUpsRoundHalvesToEven) {
    int shown = 0;
    // Each write is recorded, repeats included: 2 appears three times, for 1.5, 2.0 and 2.5.
    // Rounding halves up would give 1, 1, 2, 2, 3, 3, 4, 4.
    std::vector<int> seen;
    Tweens::To<int>([&] { return shown; },
                    [&](int v) {
                        shown = v;
                        seen.push_back(v);
                    },
                    4, 1.0f)
        .SetEase(Ease::Linear);
    Seconds(1.0f);
    // Steps of 0.5: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 2, 2, 3, 4, 4}));
}

TEST_F(Tweening, TheDefaultEaseAppliesToTweensMadeAfterItIsSet) {
    const Ease previous = Tweens::defaultEase();
    Tweens::SetDefaultEase(Ease::InQuad);
    Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    // Put back before any frame runs, which shows that the tween took its ease when it was made.
    // It also keeps the shared default from leaking into other tests.
    Tweens::SetDefaultEase(previous);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(Tweening, AFadeChainedFromOnCompleteStartsOnTheFrameTheFirstEnds) {
    Panel& out = NewPanel(1.0f);
    Panel& in = NewPanel(0.0f);
    // Starts below zero so that a tween that did not start cannot pass for one started at time 0.
    float inStartedAt = -1.0f;
    Tweens::Fade(out, 0.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Fade(in, 1.0f, 0.25f).SetEase(Ease::Linear).OnStart([&] {
            inStartedAt = static_cast<float>(world.clock().time);
        });
    });
    // Four frames: two for the fade out, two for the fade in. If the second fade lost one frame at
    // the handover, its alpha would be only 0.5 here.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(inStartedAt, 0.25f);
    EXPECT_FLOAT_EQ(in.a, 1.0f) << "fade out and in together take their two durations";
}

TEST_F(Tweening, ColourTargetsFadeTheirAlphaAndTweenTheirColour) {
    Tinted& image = world.CreateGameObject("Image").AddComponent<Tinted>();
    Tweens::Fade(image, 1.0f, 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_EQ(image.c, Color(1.0f, 0.5f, 0.25f, 0.5f)) << "only the alpha moves";
    Seconds(0.25f);
    // Starts from the faded colour, alpha 1 included, and moves all channels. Halfway, blue is
    // (0.25 + 1) / 2 = 0.625; these are exact binary fractions, so plain equality holds.
    Tweens::ColorTo(image, Color(0.0f, 0.5f, 1.0f, 0.0f), 0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_EQ(image.c, Color(0.5f, 0.5f, 0.625f, 0.5f));
    EXPECT_TRUE(Tweens::IsTweening(image));
}
