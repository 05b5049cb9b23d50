/*
 * Checks the garage's windows and small animations by running simulated time and reading alphas,
 * positions and angles at chosen moments. The window tests share Build, where a
 * UIGarageWindowsFlow gets seven windows and a permanent group; a switch fades the old window out
 * first, and only then makes the new one active and starts its buttons' entrances. The tests for
 * the heartbeat, the fader and the coin replace `buildGarage` before Start and build a single
 * object instead. The Run calls within a test add up, so changing one moves every later check.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/garage/ButtonEntrance.h"
#include "game/garage/CanvasGroupFader.h"
#include "game/garage/HeartbeatAnimation.h"
#include "game/garage/SoftCurrencyAnimation.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "GarageFixture.h"

namespace {

// Seven windows (0 shown, the others faded out) and a permanent group;
// each window holds a button with an entrance that slides it, and a
// grandchild button whose entrance is not the window's to start.
class GarageWindowsTest : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        buildGarage = [this](eng::World& w) { Build(w); };
    }

    void Build(eng::World& w) {
        auto& flow = w.CreateGameObject("Windows").AddComponent<UIGarageWindowsFlow>();
        for (int i = 0; i < 7; ++i) {
            eng::GameObject& window = w.CreateGameObject("Window " + std::to_string(i));
            auto& group = window.AddComponent<eng::CanvasGroup>();
            group.SetAlpha(i == 0 ? 1.0f : 0.0f);
            // Window 0 also begins without input, although it is visible, so it becomes clickable
            // only if the flow turns that on at Start.
            group.interactable = group.blocksRaycasts = false;
            flow.canvasGroups.push_back(&group);
            ButtonEntrance& button = Entrance(w, window, "Button " + std::to_string(i));
            Entrance(w, button.gameObject(), "Inner " + std::to_string(i));
        }
        eng::GameObject& permanent = w.CreateGameObject("Permanent");
        flow.canvasPermanent = &permanent.AddComponent<eng::CanvasGroup>();
        Entrance(w, permanent, "Back");
    }

    // Makes a button that only slides, from x = -400 to 0 in 0.2 s; turning and pulsing are off
    // until a test enables them. A button that has not started reads x = 0, just like one that has
    // finished, so the tests look while the slide is still under way.
    static ButtonEntrance& Entrance(eng::World& w, eng::GameObject& parent, const std::string& name) {
        eng::GameObject& button = w.CreateGameObject(name);
        button.transform().SetParent(&parent.transform(), false);
        auto& entrance = button.AddComponent<ButtonEntrance>();
        entrance.buttonRectTransform = &button.AddComponent<eng::RectTransform>();
        entrance.enableRotation = entrance.enableScaleLoop = false;
        entrance.startPosition = {-400.0f, 0.0f};
        entrance.endPosition = {0.0f, 0.0f};
        entrance.duration = {0.2f, 0.2f, 0.2f};
        return entrance;
    }

    UIGarageWindowsFlow& flow() { return *world.FindFirst<UIGarageWindowsFlow>(); }
    eng::CanvasGroup& window(int i) { return *flow().canvasGroups[i]; }
    // Looks the object up by name in the whole world, so button names must be unique, and fails on
    // a name that doesn't exist.
    float X(const std::string& name) {
        return world.Find(name)->GetComponent<eng::RectTransform>()->anchoredPosition().x;
    }
};

TEST_F(GarageWindowsTest, StartShowsWindowZeroAndStartsItsAndThePermanentButtons) {
    Start();
    EXPECT_EQ(flow().activeIndex(), 0);
    EXPECT_TRUE(window(0).interactable);
    EXPECT_TRUE(window(0).blocksRaycasts);
    EXPECT_LT(X("Button 0"), -300.0f) << "sliding in";
    EXPECT_LT(X("Back"), -300.0f);
    EXPECT_EQ(X("Button 6"), 0.0f) << "a hidden window's buttons wait";
    EXPECT_EQ(X("Inner 0"), 0.0f) << "only direct children";
}

TEST_F(GarageWindowsTest, SwitchFadesOutStillClickableThenFadesTheNewWindowIn) {
    Start();
    // Longer than the 0.2 s entrances, so window 0 is at rest before the switch.
    Run(0.5f);
    flow().SwitchCanvasGroup(6);
    // The switch takes 0.3 s to fade out and 0.3 s to fade in, so 0.15 s is the middle of the
    // first half. The active index stays at the old window until that half is over.
    Run(0.15f);
    EXPECT_GT(window(0).alpha(), 0.05f);
    EXPECT_LT(window(0).alpha(), 0.95f) << "half-way through its fade";
    EXPECT_TRUE(window(0).interactable) << "clickable while it fades out";
    EXPECT_FALSE(window(6).interactable);
    EXPECT_EQ(flow().activeIndex(), 0);
    // Now 0.35 s after the press: the old window is gone, and the new one is 0.05 s into both its
    // fade and its button's 0.2 s slide. The next run brings the total to 0.65 s, just past the
    // end.
    Run(0.2f);
    EXPECT_FALSE(window(0).interactable);
    EXPECT_FALSE(window(0).blocksRaycasts);
    EXPECT_EQ(flow().activeIndex(), 6);
    EXPECT_TRUE(window(6).interactable);
    EXPECT_TRUE(window(6).blocksRaycasts);
    EXPECT_LT(window(6).alpha(), 0.5f);
    EXPECT_LT(X("Button 6"), -100.0f) << "its entrance has started";
    EXPECT_EQ(X("Inner 6"), 0.0f);
    Run(0.3f);
    EXPECT_FLOAT_EQ(window(6).alpha(), 1.0f) << "0.6 s from press to full opacity";
    EXPECT_FLOAT_EQ(window(0).alpha(), 0.0f);
}

TEST_F(GarageWindowsTest, IndexOutsideTheWindowsIsLoggedAndChangesNothing) {
    Start();
    eng::LogCapture log;
    // -1 and 7 are the nearest indices outside the valid 0 to 6. The 1 s run outlasts a full
    // switch, so one that had started anyway would show in the alpha.
    flow().SwitchCanvasGroup(-1);
    flow().SwitchCanvasGroup(7);
    Run(1.0f);
    EXPECT_EQ(log.Count("Índice fuera de rango"), 2);
    EXPECT_EQ(flow().activeIndex(), 0);
    EXPECT_FLOAT_EQ(window(0).alpha(), 1.0f);
}

TEST_F(GarageWindowsTest, EntranceRepeatsOnlyTheAnimationsWithAnInterval) {
    Start();
    ButtonEntrance& button = *world.Find("Button 6")->GetComponent<ButtonEntrance>();
    button.enableRotation = button.enableScaleLoop = true;
    button.rotationDegrees = 30.0f;
    button.targetScale = {1.5f, 1.5f, 1.0f};
    // The middle value is the turn's interval; 0 means that an animation runs once per entrance.
    button.timeToAnimateAgain = {0, 5, 0};
    eng::Transform& t = button.transform();
    button.StartUiAnim();
    Run(1.0f);
    EXPECT_NEAR(t.localEulerAngles().z, 30.0f, 0.01f);
    EXPECT_EQ(X("Button 6"), 0.0f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f) << "pulsed and back";
    // Neither value is one that the slide or the pulse ends on, so if either ran again it would
    // overwrite them.
    t.SetLocalScale({0.9f, 0.9f, 1.0f});
    button.buttonRectTransform->SetAnchoredPosition({50.0f, 0.0f});
    // This reaches 5.5 s after the entrance, past the repeat at 5 s and its 0.2 s turn: 30 + 30 =
    // 60. The next run reaches 10.5 s and takes in the repeat at 10 s, which gives 90.
    Run(4.5f);
    EXPECT_NEAR(t.localEulerAngles().z, 60.0f, 0.01f) << "turned again at 5 s";
    Run(5.0f);
    EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 0.01f) << "and every 5 s";
    EXPECT_EQ(X("Button 6"), 50.0f) << "never slides again";
    EXPECT_FLOAT_EQ(t.localScale().x, 0.9f) << "never pulses again";
}

TEST_F(GarageWindowsTest, ShowingAWindowAgainDoesNotPileUpRepeats) {
    Start();
    ButtonEntrance& button = *world.Find("Button 1")->GetComponent<ButtonEntrance>();
    button.enableTranslation = false;
    button.enableRotation = true;
    button.rotationDegrees = 10.0f;
    button.duration = {0.1f, 0.1f, 0.1f};
    button.timeToAnimateAgain = {0, 2, 0};
    // Entrances start at 0, 0.5 and 1 s and each turns the button by 10 degrees, which makes 30.
    for (int i = 0; i < 3; ++i) {
        button.StartUiAnim();
        Run(0.5f);
    }
    const float afterEntrances = button.transform().localEulerAngles().z;
    EXPECT_NEAR(afterEntrances, 30.0f, 0.01f);
    // This ends at 3.1 s. The last entrance repeats at 3 s and gives 40; had the first two kept
    // their repeats, due at 2 and 2.5 s, the angle would be 60. A new entrance therefore has to
    // cancel the pending repeat.
    Run(1.6f);
    EXPECT_NEAR(button.transform().localEulerAngles().z, afterEntrances + 10.0f, 0.01f)
        << "only the last entrance's repeat, 2 s after it";
}

TEST_F(GarageWindowsTest, HeartbeatAtDoubleSpeedFadesUpInAQuarterSecond) {
    buildGarage = [](eng::World& w) {
        eng::GameObject& heart = w.CreateGameObject("Heart");
        heart.AddComponent<eng::Image>();
        heart.AddComponent<HeartbeatAnimation>().speed = 2.0f;
    };
    Start();
    const eng::Image& image = *world.Find("Heart")->GetComponent<eng::Image>();
    // At speed 2 the alpha takes 0.25 s to go from 0.3 to 0.8 and as long to return.
    Run(0.25f);
    EXPECT_NEAR(image.color().a, 0.8f, 0.01f);
    Run(0.25f);
    EXPECT_NEAR(image.color().a, 0.3f, 0.01f) << "and back, forever";
    // Changed at the low point, where a new rise begins. At speed 1 a rise takes 0.5 s, so 0.25 s
    // covers half of it: 0.3 + 0.25 = 0.55.
    world.Find("Heart")->GetComponent<HeartbeatAnimation>()->speed = 1.0f;
    Run(0.25f);
    EXPECT_NEAR(image.color().a, 0.55f, 0.05f) << "a new speed acts at once";
}

TEST_F(GarageWindowsTest, FaderShowsThenHidesAndStopsBlockingOnceFaded) {
    buildGarage = [](eng::World& w) {
        eng::GameObject& panel = w.CreateGameObject("Panel");
        panel.AddComponent<eng::CanvasGroup>();
        panel.AddComponent<CanvasGroupFader>();
    };
    Start();
    auto& group = *world.Find("Panel")->GetComponent<eng::CanvasGroup>();
    auto& fader = *world.Find("Panel")->GetComponent<CanvasGroupFader>();
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(group.blocksRaycasts);
    // Showing turns on input at once, before the panel is visible. Hiding is uneven:
    // `interactable` goes off immediately, but the panel keeps catching clicks until it has faded
    // out, so they don't reach what lies behind it.
    fader.ToggleFade();
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(group.blocksRaycasts);
    Run(0.6f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    fader.ToggleFade();
    EXPECT_FALSE(group.interactable);
    Run(0.25f);
    EXPECT_TRUE(group.blocksRaycasts) << "until the fade completes";
    Run(0.35f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(group.blocksRaycasts);
}

TEST_F(GarageWindowsTest, CoinBobsUpAndBack) {
    buildGarage = [](eng::World& w) {
        eng::GameObject& coin = w.CreateGameObject("Coin");
        coin.transform().SetPosition({1.0f, 2.0f, 3.0f});
        coin.AddComponent<SoftCurrencyAnimation>();
    };
    Start();
    const eng::Transform& coin = world.Find("Coin")->transform();
    // One second up and one second back: y goes from 2.0 to 2.5 and returns, measured from where
    // the coin was placed, and x doesn't move.
    Run(1.0f);
    EXPECT_NEAR(coin.position().y, 2.5f, 0.01f);
    Run(1.0f);
    EXPECT_NEAR(coin.position().y, 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(coin.position().x, 1.0f);
}

}  // namespace
