#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "RenderFixture.h"

using eng::DynamicResolution;

namespace {

constexpr double kMs = 0.001;

// Feeds `groups` groups of frames, each all `ms` long but for one frame of
// `spikeMs`, and returns the scale after each group.
std::vector<float> Feed(DynamicResolution& dr, int groups, double ms, double spikeMs = 0.0) {
    std::vector<float> scales;
    for (int g = 0; g < groups; ++g) {
        for (std::size_t i = 0; i < dr.settings().framesPerDecision; ++i)
            dr.Add((i == 3 && spikeMs > 0.0 ? spikeMs : ms) * kMs);
        scales.push_back(dr.scale());
    }
    return scales;
}

}  // namespace

TEST(DynamicResolution, SlowFramesLowerTheScaleInStepsDownToTheFloorOnly) {
    DynamicResolution dr({}, 1.0f);
    const std::vector<float> scales = Feed(dr, 12, 25.0);
    // Two steps at a time at most, never under the floor, and settled there.
    EXPECT_FLOAT_EQ(scales[0], 0.9f);
    EXPECT_FLOAT_EQ(scales[1], 0.8f);
    for (std::size_t i = 1; i < scales.size(); ++i) EXPECT_GE(scales[i - 1] - scales[i], -1e-6f);
    EXPECT_FLOAT_EQ(scales.back(), dr.settings().floor);
    EXPECT_NEAR(dr.lastPercentile(), 0.025, 1e-9);
}

TEST(DynamicResolution, FramesJustOverNineTenthsOfTheBudgetLowerOneStep) {
    DynamicResolution dr({}, 0.5f);
    EXPECT_FLOAT_EQ(Feed(dr, 1, 15.5).back(), 0.45f);
}

TEST(DynamicResolution, OneHitchInAGroupMovesNothing) {
    DynamicResolution dr({}, 0.6f);
    const std::vector<float> scales = Feed(dr, 6, 13.0, 120.0);
    for (float s : scales) EXPECT_FLOAT_EQ(s, 0.6f);
}

TEST(DynamicResolution, QuickFramesRaiseOneStepPerTwoGroupsUpToFullSize) {
    DynamicResolution dr({}, 0.5f);
    const std::vector<float> scales = Feed(dr, 30, 6.0);
    EXPECT_FLOAT_EQ(scales[0], 0.5f) << "one calm group is not enough";
    EXPECT_FLOAT_EQ(scales[1], 0.55f);
    EXPECT_FLOAT_EQ(scales[3], 0.6f);
    EXPECT_FLOAT_EQ(scales.back(), 1.0f);
}

TEST(DynamicResolution, FramesBetweenTheThresholdsHoldTheScale) {
    DynamicResolution dr({}, 0.7f);
    // Between two thirds and nine tenths of 16.7 ms.
    for (double ms : {11.5, 13.0, 14.9})
        for (float s : Feed(dr, 4, ms)) EXPECT_FLOAT_EQ(s, 0.7f) << ms << " ms";
}

// One slow frame drawn unseen sets the start at once, however far.
TEST(DynamicResolution, AnUnseenFrameSetsTheStartingScale) {
    struct Case {
        double ms;
        float start, expected;
    };
    for (const Case& c :
         {Case{40.0, 1.0f, 0.55f}, Case{200.0, 1.0f, 0.35f}, Case{10.0, 0.5f, 0.5f}, Case{15.5, 0.5f, 0.45f}}) {
        DynamicResolution dr({}, c.start);
        EXPECT_EQ(dr.Calibrate(c.ms * kMs), c.expected != c.start) << c.ms << " ms";
        EXPECT_FLOAT_EQ(dr.scale(), c.expected) << c.ms << " ms";
    }
}

// The scale reaches the frames the backend draws, each change is logged,
// and a new quality starts again from its own scale.
TEST(DynamicResolution, TheRenderSystemDrawsAtTheScaleAndLogsEachChange) {
    RenderFixture f;
    eng::LogCapture log;
    f.render.SetQuality(eng::RenderQuality::For(eng::RenderQuality::Level::Low));
    f.render.ReportFrameTime(0.030);
    EXPECT_FLOAT_EQ(f.render.quality().renderScale, 0.5f) << "off until enabled";
    f.render.EnableDynamicResolution({});
    for (int i = 0; i < 20; ++i) f.render.ReportFrameTime(0.030);
    EXPECT_FLOAT_EQ(f.Draw().quality.renderScale, 0.4f);
    EXPECT_EQ(log.CountContaining("Render scale 0.40 (was 0.50; 95th percentile of the last 20 frames 30.0 ms)"), 1);
    f.render.SetQuality(eng::RenderQuality::For(eng::RenderQuality::Level::High));
    for (int i = 0; i < 20; ++i) f.render.ReportFrameTime(0.016);
    EXPECT_FLOAT_EQ(f.Draw().quality.renderScale, 0.9f) << "lowered from high's full size";
}

namespace {
// Records every frame, each taking at least `seconds` to draw.
class SlowBackend : public RecordingBackend {
public:
    SlowBackend(std::vector<eng::RenderFrame>& frames, double seconds) : RecordingBackend(frames), seconds_(seconds) {}
    void Draw(const eng::RenderFrame& frame) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds_));
        RecordingBackend::Draw(frame);
    }

private:
    double seconds_;
};
}  // namespace

// A slow unseen frame lowers the starting scale, and one more unseen frame
// is drawn at the new scale, so the first frame shown does not make the
// targets of its new size.
TEST(DynamicResolution, TheFrameDrawnUnseenIsDrawnAgainAtTheScaleItChose) {
    eng::World world;
    std::vector<eng::RenderFrame> frames;
    auto& render = world.AddSystem<eng::RenderSystem>(std::make_unique<SlowBackend>(frames, 0.040));
    world.CreateGameObject("Camera").AddComponent<eng::Camera>();
    render.EnableDynamicResolution({});
    render.Prepare(world);
    ASSERT_EQ(frames.size(), 3u) << "compiled, measured, then drawn at the scale chosen";
    EXPECT_FLOAT_EQ(frames[1].quality.renderScale, 1.0f);
    EXPECT_LT(render.quality().renderScale, 1.0f);
    EXPECT_FLOAT_EQ(frames[2].quality.renderScale, render.quality().renderScale);
}
