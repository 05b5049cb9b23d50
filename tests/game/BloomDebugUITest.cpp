/*
 * Runs the bloom panel against a real bloom effect, with four sliders and four labels wired as a
 * scene would do it. Values travel both ways: the first frame copies the effect into the sliders
 * and labels, and after that a moved slider writes to the effect and rewrites its label. Labels
 * are formatted in the current culture, which is shared state, so the fixture puts it back after
 * each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Culture.h"
#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/BloomDebugUI.h"

namespace {

// A panel over a camera's bloom, with the ranges the scenes give it.
struct BloomPanel {
    // Must stay the first member: members are initialised in declaration order, and the references
    // below are made from it.
    eng::World world;
    eng::Bloom& bloom = world.CreateGameObject("Camera").AddComponent<eng::Bloom>();
    BloomDebugUI& panel = world.CreateGameObject("Bloom Panel").AddComponent<BloomDebugUI>();
    eng::Slider* sliders[4]{};
    eng::Text* texts[4]{};

    BloomPanel() {
        // One row per slider as minimum and maximum, in the order threshold, soft knee, intensity,
        // radius. The sliders and texts arrays use the same order, and the tests index them by it.
        const float ranges[4][2] = {{0.0f, 2.0f}, {0.0f, 1.0f}, {0.0f, 3.0f}, {1.0f, 7.0f}};
        for (int i = 0; i < 4; ++i) {
            sliders[i] = &world.CreateGameObject("Slider").AddComponent<eng::Slider>();
            sliders[i]->SetMinValue(ranges[i][0]);
            sliders[i]->SetMaxValue(ranges[i][1]);
            texts[i] = &world.CreateGameObject("Label").AddComponent<eng::Text>();
        }
        panel.bloomScript = &bloom;
        panel.thresholdSlider = sliders[0];
        panel.softKneeSlider = sliders[1];
        panel.intensitySlider = sliders[2];
        panel.radiusSlider = sliders[3];
        panel.thresholdText = texts[0];
        panel.softKneeText = texts[1];
        panel.intensityText = texts[2];
        panel.radiusText = texts[3];
    }
};

class BloomDebugUITest : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so a Spanish decimal comma can't leak into later tests.
    void TearDown() override { eng::Culture::SetCurrent(eng::Culture::Invariant()); }
};

}  // namespace

TEST_F(BloomDebugUITest, StartsFromTheEffectWithANegativeThresholdAtZero) {
    BloomPanel p;
    // Below the slider's minimum of 0, so both the slider and its label must show 0 and not -0.4.
    p.bloom.SetThreshold(-0.4f);
    p.bloom.SetSoftKnee(0.25f);
    p.bloom.SetIntensity(0.8f);
    p.bloom.SetRadius(2.5f);
    eng::Culture::SetCurrent(eng::Culture::EnglishUnitedStates());
    p.world.Frame(0.0f);
    EXPECT_FLOAT_EQ(p.sliders[0]->value(), 0.0f);
    EXPECT_FLOAT_EQ(p.sliders[1]->value(), 0.25f);
    EXPECT_FLOAT_EQ(p.sliders[2]->value(), 0.8f);
    EXPECT_FLOAT_EQ(p.sliders[3]->value(), 2.5f);
    EXPECT_EQ(p.texts[0]->text(), "Threshold: 0.00");
    EXPECT_EQ(p.texts[1]->text(), "Soft Knee: 0.25");
    EXPECT_EQ(p.texts[2]->text(), "Intensity: 0.80");
    EXPECT_EQ(p.texts[3]->text(), "Radius: 2.50");
}

TEST_F(BloomDebugUITest, MovingASliderSetsTheEffectAndItsLabelInTheCurrentCulture) {
    struct Case {
        const eng::Culture& culture;
        const char* intensity;
        const char* radius;
    };
    const Case cases[] = {{eng::Culture::EnglishUnitedStates(), "Intensity: 1.50", "Radius: 4.25"},
                          {eng::Culture::SpanishSpain(), "Intensity: 1,50", "Radius: 4,25"}};
    for (const Case& c : cases) {
        // A new panel for each culture, so no label or value is left over from the case before.
        BloomPanel p;
        eng::Culture::SetCurrent(c.culture);
        // The panel has to run once before the sliders move. No frame follows the moves, so the
        // checks also show that effect and label change within SetValue itself.
        p.world.Frame(0.0f);
        // All four values lie inside their slider's range, so none is clamped: 1.5 is within 0 to
        // 3 and 4.25 within 1 to 7.
        p.sliders[2]->SetValue(1.5f);
        p.sliders[3]->SetValue(4.25f);
        p.sliders[0]->SetValue(1.2f);
        p.sliders[1]->SetValue(0.7f);
        EXPECT_FLOAT_EQ(p.bloom.intensity(), 1.5f);
        EXPECT_FLOAT_EQ(p.bloom.radius(), 4.25f);
        EXPECT_FLOAT_EQ(p.bloom.threshold(), 1.2f);
        EXPECT_FLOAT_EQ(p.bloom.softKnee(), 0.7f);
        EXPECT_EQ(p.texts[2]->text(), c.intensity) << c.culture.name();
        EXPECT_EQ(p.texts[3]->text(), c.radius) << c.culture.name();
    }
}
