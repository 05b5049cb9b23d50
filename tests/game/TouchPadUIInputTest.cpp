/*
 * Checks when the touch pad fades in and out and which input wins. Each test builds a scene with
 * the pad shown or hidden, sets controls, runs game time and reads the panel's alpha and scale.
 * Controls keep their value until set again, so an input counts as held for as long as the test
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/vehicle/TouchPadUI.h"

using namespace eng;

namespace {

// The members are initialized in the order written, so the world must stay first: the others are
// references to things it creates.
struct TouchPadScene {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    TweenSystem& tweens = world.AddSystem<TweenSystem>();
    GameObject& panelObject = world.CreateGameObject("TouchPad");
    CanvasGroup& panel = panelObject.AddComponent<CanvasGroup>();
    TouchPadUI& pad = world.CreateGameObject("TouchPadUI").AddComponent<TouchPadUI>();

    explicit TouchPadScene(float alpha) {
        pad.canvasGroup = &panel;
        panel.SetAlpha(alpha);
        // A shown pad starts at full scale and a hidden one at the pad's start scale, so the scene
        // matches the state it claims before the first frame.
        panelObject.transform().SetLocalScale(Vector3::one() * (alpha == 1.0f ? 1.0f : pad.startScale));
        world.Frame(0.02f);
    }
    void Run(float seconds) { world.Run(seconds, 0.02f); }
    float scale() const { return panelObject.transform().localScale().x; }
};

}  // namespace

TEST(TouchPadUI, TouchShowsAndKeyboardHides) {
    TouchPadScene s(0.0f);
    s.input.SetControl("<Touchscreen>/touch0/position", Vector2{300.0f, 400.0f});
    // Checked at 0.1, 0.3 and 0.6 s: alpha is part way at the first and done at the second, while
    // the scale still runs at the second and is done at the third.
    s.Run(0.1f);
    EXPECT_GT(s.panel.alpha(), 0.0f);
    EXPECT_LT(s.panel.alpha(), 1.0f) << "the fade takes half the duration";
    s.Run(0.2f);
    EXPECT_EQ(s.panel.alpha(), 1.0f) << "alpha is in after duration / 2";
    EXPECT_GT(s.scale(), 1.0f) << "the scale runs the whole duration";
    s.Run(0.3f);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);

    s.input.SetControl("<Touchscreen>/touch0/press", 0.0f);
    s.input.SetControl("<Keyboard>/space", 1.0f);
    s.Run(0.6f);
    EXPECT_EQ(s.panel.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(s.scale(), 1.1f);
}

TEST(TouchPadUI, TouchDuringAFadeOutDoesNotRestartItButShowsOnceHidden) {
    TouchPadScene s(1.0f);
    // Held for 0.1 s, just long enough to start the fade out. After its release only the fade
    // already running can take the pad away, and the touch is the only input left.
    s.input.SetControl("<Gamepad>/rightTrigger", 0.6f);
    s.Run(0.1f);
    s.input.SetControl("<Gamepad>/rightTrigger", 0.0f);
    s.input.SetControl("<Touchscreen>/touch0/position", Vector2{10.0f, 10.0f});
    float previous = s.panel.alpha();
    ASSERT_LT(previous, 1.0f);
    ASSERT_GT(previous, 0.0f);
    // The fade out goes on to the end while the finger is down.
    while (s.panel.alpha() > 0.0f && s.world.clock().time < 1.0) {
        s.Run(0.02f);
        EXPECT_LE(s.panel.alpha(), previous);
        previous = s.panel.alpha();
    }
    EXPECT_EQ(s.panel.alpha(), 0.0f);
    // Hidden, the finger still down shows the pad again at once.
    s.Run(0.3f);
    EXPECT_EQ(s.panel.alpha(), 1.0f);
    s.Run(0.3f);
    EXPECT_FLOAT_EQ(s.scale(), 1.0f);
}

struct DecideCase {
    const char* label;
    float alpha;
    const char* control;
    float value;
    float alphaAfter;
};

class TouchPadRules : public ::testing::TestWithParam<DecideCase> {};

TEST_P(TouchPadRules, FirstMatchWins) {
    TouchPadScene s(GetParam().alpha);
    if (*GetParam().control) {
        ASSERT_TRUE(s.input.SetControl(GetParam().control, GetParam().value));
    }
    // Long enough for a fade in either direction to finish, so alpha can be compared exactly.
    s.Run(0.6f);
    EXPECT_EQ(s.panel.alpha(), GetParam().alphaAfter);
}

// The trigger cases mark the press point: 0.5 already hides the pad, 0.4 leaves it alone. The
// first two rows show that without input neither state changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPadRules,
    ::testing::Values(DecideCase{"NothingLeavesItShown", 1.0f, "", 0.0f, 1.0f},
                      DecideCase{"NothingLeavesItHidden", 0.0f, "", 0.0f, 0.0f},
                      DecideCase{"KeyHides", 1.0f, "<Keyboard>/w", 1.0f, 0.0f},
                      DecideCase{"TriggerHides", 1.0f, "<Gamepad>/rightTrigger", 0.5f, 0.0f},
                      DecideCase{"LightTriggerDoesNot", 1.0f, "<Gamepad>/rightTrigger", 0.4f, 1.0f},
                      DecideCase{"TouchOnShownPadKeepsIt", 1.0f, "<Touchscreen>/touch0/press", 1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.label); });

// Both inputs are down from the first frame and the key wins for as long as it is held.
TEST(TouchPadUI, HeldKeyKeepsATouchFromShowingThePad) {
    TouchPadScene s(0.0f);
    s.input.SetControl("<Keyboard>/a", 1.0f);
    s.input.SetControl("<Touchscreen>/touch0/press", 1.0f);
    s.Run(0.6f);
    EXPECT_EQ(s.panel.alpha(), 0.0f);
}
