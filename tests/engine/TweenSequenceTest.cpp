/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * unit. The fixture gives its world a tween system and advances it in frames of 1/8 s, so times
 * are exact in binary and most checks fall on frame boundaries. Tests build a timeline, run the
 * world for some seconds and read the panels' alpha. A tween has to be handed to its sequence
 * before it has run, and it then belongs to that sequence alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {

struct Panel : Component {
    float a = 0.0f;
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
};

constexpr float kFrame = 0.125f;

class Sequences : public ::testing::Test {
protected:
    Sequences() { world.AddSystem<TweenSystem>(); }
    void Seconds(float s) { world.Run(s, kFrame); }
    Panel& NewPanel(float alpha = 0.0f) {
        Panel& p = world.CreateGameObject("Panel").AddComponent<Panel>();
        p.a = alpha;
        return p;
    }
    // A linear ease makes expected values plain fractions of the elapsed time, whatever the
    // default ease is.
    Tween& Fade(Panel& p, float to, float d) { return Tweens::Fade(p, to, d).SetEase(Ease::Linear); }
    World world;
};

}  // namespace

TEST_F(Sequences, AppendJoinInsertIntervalAndCallbackKeepTheirTimes) {
    Panel& p1 = NewPanel();
    Panel& p2 = NewPanel();
    Panel& p3 = NewPanel();
    std::vector<double> calls;
    int completes = 0;
    Sequence& s = Tweens::NewSequence();
    // Join starts with the tween appended before it, so the second fade runs from 0 to 1 s and
    // pushes the end to 1. The interval then ends at 1.25, where the callback sits, and the fade
    // back runs to 1.5. Insert uses an absolute time, 0.25 to 0.5, and moves nothing else.
    s.Append(Fade(p1, 1.0f, 0.5f))
        .Join(Fade(p2, 1.0f, 1.0f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { calls.push_back(world.clock().time); })
        .Append(Fade(p1, 0.0f, 0.25f))
        .Insert(0.25f, Fade(p3, 1.0f, 0.25f));
    s.OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    EXPECT_EQ(Tweens::System().size(), 1u) << "the sequence runs its tweens, the system only the sequence";

    Seconds(0.25f);
    EXPECT_FLOAT_EQ(p1.a, 0.5f);
    EXPECT_FLOAT_EQ(p2.a, 0.25f);
    EXPECT_FLOAT_EQ(p3.a, 0.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(p1.a, 1.0f);
    EXPECT_FLOAT_EQ(p3.a, 1.0f);
    Seconds(0.75f);
    EXPECT_EQ(calls, (std::vector<double>{1.25}));
    EXPECT_FLOAT_EQ(p1.a, 1.0f) << "the fade back has its start at 1.25 s";
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(p1.a, 0.5f) << "and reads its start value then";
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(p1.a, 0.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Sequences, ARestartingSequenceReturnsSharedValuesToTheirFirstStart) {
    // A warning colour and back to normal, over and over: the colour must
    // begin each round where the first round began.
    Panel& button = NewPanel(0.6f);
    Sequence& s = Tweens::NewSequence();
    // One round lasts 1.25 s: pause to 0.25, up to 0.75, down to 1.25. At 1.375 s the second round
    // is 0.125 s into its pause and has to show 0.6 again, not the 0.2 the first round ended on.
    s.AppendInterval(0.25f).Append(Fade(button, 1.0f, 0.5f)).Append(Fade(button, 0.2f, 0.5f));
    s.SetLoops(Tween::kForever, LoopType::Restart);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(button.a, 0.6f) << "halfway back from 1 to 0.2";
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(button.a, 0.4f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(button.a, 0.6f) << "in the second round's interval, back at the first start";
    Seconds(0.375f);
    EXPECT_FLOAT_EQ(button.a, 0.8f);
}

TEST_F(Sequences, NestedLoopsBlinkInsideASequence) {
    // Show, hold, blink 0-1-0, hold, hide.
    Panel& panel = NewPanel();
    Sequence& s = Tweens::NewSequence();
    s.Append(Fade(panel, 1.0f, 0.25f))
        .AppendInterval(0.5f)
        .Append(Fade(panel, 0.0f, 0.125f).SetLoops(3, LoopType::Yoyo))
        .AppendInterval(0.25f)
        .Append(Fade(panel, 0.0f, 0.25f));
    EXPECT_FLOAT_EQ(s.duration(), 1.625f);
    std::vector<float> seen;
    for (int i = 0; i < 13; ++i) {
        world.Frame(kFrame);
        seen.push_back(panel.a);
    }
    // One value per frame: two for the rise, four held, three for the blink at one frame a round,
    // two held, two for the last fade. That fade goes from 0 to 0, since the odd number of blink
    // rounds already ended at 0.
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(Tweens::IsTweening(panel));
}

TEST_F(Sequences, AYoyoSequencePlaysItsTimelineBackwards) {
    Panel& a = NewPanel();
    Panel& b = NewPanel();
    int calls = 0;
    Sequence& s = Tweens::NewSequence();
    s.Append(Fade(a, 1.0f, 0.5f)).AppendCallback([&] { ++calls; }).Append(Fade(b, 1.0f, 0.5f));
    s.SetLoops(2, LoopType::Yoyo);
    // At 1.25 s the way back has run 0.25 s, which is position 0.75 on the 1 s timeline: the first
    // fade is still complete and the second is half done.
    Seconds(1.25f);
    EXPECT_FLOAT_EQ(a.a, 1.0f);
    EXPECT_FLOAT_EQ(b.a, 0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a.a, 0.5f);
    EXPECT_FLOAT_EQ(b.a, 0.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(a.a, 0.0f);
    EXPECT_EQ(calls, 1) << "callbacks fire on the way forward only";
}

TEST_F(Sequences, KillingATargetKillsTheSequenceThatMovesIt) {
    Panel& panel = NewPanel();
    Panel& other = NewPanel();
    TweenHandle s = Tweens::NewSequence().Append(Fade(other, 1.0f, 1.0f)).Join(Fade(panel, 1.0f, 1.0f));
    Seconds(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(panel));
    // The panel's fade is inside the sequence, so the kill ends the whole sequence and counts as
    // one. The other panel's fade therefore stops at 0.5 as well.
    EXPECT_EQ(Tweens::Kill(panel), 1);
    Seconds(0.5f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FLOAT_EQ(panel.a, 0.5f);
    EXPECT_FLOAT_EQ(other.a, 0.5f);
}

TEST_F(Sequences, ADestroyedTargetInsideASequenceIsSkipped) {
    Panel& gone = NewPanel();
    Panel& kept = NewPanel();
    int completes = 0;
    Tweens::NewSequence().Append(Fade(gone, 1.0f, 1.0f)).Join(Fade(kept, 1.0f, 1.0f)).OnComplete([&] { ++completes; });
    Seconds(0.25f);
    // Unlike a kill, destroying a target drops only its own part. The reference to the destroyed
    // panel must not be read after this.
    world.DestroyImmediate(gone.gameObject());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(kept.a, 1.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(Sequences, OnlyFreshTweensCanJoinASequence) {
    LogCapture log;
    Panel& panel = NewPanel();
    Tween& running = Fade(panel, 1.0f, 1.0f);
    Seconds(0.25f);
    Sequence& first = Tweens::NewSequence();
    // Refused because it has already run for 0.25 s. The second refusal below is for a tween that
    // another sequence already owns.
    first.Append(running);
    Tween& fresh = Fade(NewPanel(), 1.0f, 1.0f);
    first.Append(fresh);
    Tweens::NewSequence().Append(fresh);
    EXPECT_EQ(log.CountContaining("only takes fresh tweens"), 2);
    EXPECT_FLOAT_EQ(first.duration(), 1.0f) << "only the fresh tween was taken";
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(panel.a, 0.5f) << "the refused tween runs on by itself";
}
