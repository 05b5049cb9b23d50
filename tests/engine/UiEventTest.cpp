/*
 * Checks how pointer, keyboard and by-name input finds a control, and what happens to the
 * selection and the look of controls on the way. Tests place buttons through the fixture, send
 * input to the UI system and read click counters, the selected control or the log. Pointer input
 * goes by position, stacking and canvas groups, while submit and navigation go by the selection
 * held in the events object. The counters are locals captured by reference in the buttons'
 * handlers, so they must outlive the clicks. The parameterised test at the end runs one focus
 * scenario over several ways of hiding a control.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

using namespace eng;

TEST(UiEvents, ClickGoesToTheTopmostControlAndBubblesUpFromItsLabel) {
    UiFixture f;
    int below = 0, above = 0, onTopCanvas = 0;
    f.AddButton("Below", below);
    Button& aboveButton = f.AddButton("Above", above);
    GameObject& label = f.Box("Label", &aboveButton.gameObject(), {0, 0}, {150, 60});
    // Make the text itself a pointer target, so that the press lands on the label and has to
    // travel up to the button.
    label.AddComponent<Text>().raycastTarget = true;

    f.Click(UiFixture::Centre(label));
    EXPECT_EQ(above, 1) << "a press on the label reaches the button it belongs to";
    EXPECT_EQ(below, 0) << "the later sibling is drawn on top and takes the click";

    // A canvas made earlier but sorted higher draws, and is hit, above.
    GameObject& top = UiFixture::MakeCanvas(f.world, "Overlay", 5);
    f.AddButton("OverlayButton", onTopCanvas, &top);
    // The main canvas now holds 5 and the overlay 0. All buttons share the centre, so only the
    // sort order can decide who is hit.
    std::swap(top.GetComponent<Canvas>()->sortOrder, f.canvas.GetComponent<Canvas>()->sortOrder);
    f.Click(UiFixture::Centre(label));
    EXPECT_EQ(above, 2) << "the main canvas now has the higher sort order";
    EXPECT_EQ(onTopCanvas, 0);
    // Swapping back puts the overlay on top again; the next click follows the changed order with
    // no other call.
    std::swap(top.GetComponent<Canvas>()->sortOrder, f.canvas.GetComponent<Canvas>()->sortOrder);
    f.Click(UiFixture::Centre(label));
    EXPECT_EQ(onTopCanvas, 1);
    EXPECT_EQ(above, 2);
}

TEST(UiEvents, GroupsThatAreNotInteractableOrDoNotBlockLetClicksThrough) {
    // Only one of the first four settings leaves the upper button able to catch the click. The
    // last row marks the difference between group and button: a group that is not interactable
    // lets the click fall through, while a button that is not interactable still stops it.
    struct Case {
        const char* what;
        bool groupInteractable, groupBlocks, buttonInteractable;
        float groupAlpha;
        int wantUpper, wantLower;
    } cases[] = {
        {"an ordinary panel catches the click", true, true, true, 1.0f, 1, 0},
        {"a non-interactable panel blocks nothing", false, true, true, 1.0f, 0, 1},
        {"a panel that does not block raycasts blocks nothing", true, false, true, 1.0f, 0, 1},
        {"a faded-out panel blocks nothing", true, true, true, 0.0f, 0, 1},
        {"a disabled button swallows the click", true, true, false, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiFixture f;
        int lower = 0, upper = 0;
        f.AddButton("Lower", lower);
        GameObject& panel = f.Box("Panel", nullptr, {0, 0}, {600, 400});
        auto& group = panel.AddComponent<CanvasGroup>();
        group.interactable = c.groupInteractable;
        group.blocksRaycasts = c.groupBlocks;
        group.SetAlpha(c.groupAlpha);
        f.AddButton("Upper", upper, &panel).SetInteractable(c.buttonInteractable);

        // Both buttons are centred here, with Upper above Lower.
        f.Click({960, 540});
        EXPECT_EQ(upper, c.wantUpper);
        EXPECT_EQ(lower, c.wantLower);
    }
}

TEST(UiEvents, AClickNeedsPressAndReleaseOnTheSameControl) {
    UiFixture f;
    int a = 0, b = 0;
    f.AddButton("A", a, nullptr, {-300, 0});
    f.AddButton("B", b, nullptr, {300, 0});
    Vector2 pa = UiFixture::Centre(*f.world.Find("A")), pb = UiFixture::Centre(*f.world.Find("B"));

    // The press belongs to A, so releasing over B clicks neither of them.
    f.ui.PointerDown(0, pa.x, pa.y);
    f.ui.PointerMove(0, pb.x, pb.y);
    f.ui.PointerUp(0, pb.x, pb.y);
    EXPECT_EQ(a + b, 0) << "dragged off before release";

    // Two touches at once each click their own button.
    f.ui.PointerDown(1, pa.x, pa.y);
    f.ui.PointerDown(2, pb.x, pb.y);
    // Released in the opposite order to the presses: each pointer id must remember its own pressed
    // control.
    f.ui.PointerUp(2, pb.x, pb.y);
    f.ui.PointerUp(1, pa.x, pa.y);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    f.ui.PointerDown(3, pa.x, pa.y);
    // Cancelling forgets the press, so the release that follows over the same button has nothing
    // to complete.
    f.ui.PointerCancel(3);
    f.ui.PointerUp(3, pa.x, pa.y);
    EXPECT_EQ(a, 1) << "a cancelled touch clicks nothing";
}

TEST(UiEvents, ClickByNamePressesTheNamedControlAndWarnsWhenItCannot) {
    UiFixture f;
    int play = 0, locked = 0, hidden = 0;
    f.AddButton("PlayButton", play);
    f.AddButton("LockedButton", locked).SetInteractable(false);
    f.AddButton("HiddenButton", hidden).gameObject().SetActive(false);
    f.Box("JustAPanel");
    GameObject& window = f.Box("Window");
    // The button inside is interactable itself; its group alone makes it unreachable. A click by
    // name must respect that just as a pointer click does.
    window.AddComponent<CanvasGroup>().blocksRaycasts = false;
    int inWindow = 0;
    f.AddButton("WindowButton", inWindow, &window);

    // Capturing starts after the setup, so the count of entries below covers the clicks alone.
    LogCapture log;
    EXPECT_TRUE(f.ui.ClickByName("PlayButton"));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(log.entries().size(), 0u);

    struct Miss {
        const char* name;
        const char* warning;
    } misses[] = {
        {"NoSuchButton", "click: no active object named 'NoSuchButton'"},
        {"HiddenButton", "click: no active object named 'HiddenButton'"},
        {"JustAPanel", "click: 'JustAPanel' has no control to press"},
        {"LockedButton", "click: 'LockedButton' is not interactable"},
        {"WindowButton", "click: 'WindowButton' is not interactable"},
    };
    for (const Miss& m : misses) {
        EXPECT_FALSE(f.ui.ClickByName(m.name)) << m.name;
        EXPECT_EQ(log.Count(m.warning), 1) << m.warning;
    }
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Warning) << e.message;
    EXPECT_EQ(locked + hidden + inWindow, 0);
}

TEST(UiEvents, NavigationMovesBetweenControlsAndSubmitPressesTheSelectedOne) {
    UiFixture f;
    int left = 0, middle = 0, right = 0, below = 0;
    Button& l = f.AddButton("Left", left, nullptr, {-300, 100});
    Button& m = f.AddButton("Middle", middle, nullptr, {0, 100});
    Button& r = f.AddButton("Right", right, nullptr, {300, 100});
    // Slightly off Middle's column, so moving down must accept a control that is not exactly in
    // line.
    Button& b = f.AddButton("Below", below, nullptr, {20, -200});
    r.SetInteractable(false);

    // With nothing selected there is no place to move from, so the direction only serves to pick a
    // starting control.
    f.ui.Navigate(MoveDirection::Right);
    EXPECT_EQ(f.ui.events().selected(), &l) << "the first move selects the first control";
    f.ui.Navigate(MoveDirection::Right);
    EXPECT_EQ(f.ui.events().selected(), &m);
    f.ui.Navigate(MoveDirection::Right);
    EXPECT_EQ(f.ui.events().selected(), &m) << "the disabled control is skipped and nothing lies beyond";
    f.ui.Navigate(MoveDirection::Down);
    EXPECT_EQ(f.ui.events().selected(), &b);
    f.ui.Submit();
    EXPECT_EQ(below, 1);
    EXPECT_EQ(left + middle + right, 0);

    int cancels = 0;
    f.ui.events().onCancel.Subscribe([&] { ++cancels; });
    f.ui.Cancel();
    EXPECT_EQ(cancels, 1);
}

TEST(UiEvents, ControlsTintTheirGraphicByState) {
    UiFixture f;
    int clicks = 0;
    Button& button = f.AddButton("B", clicks);
    ColorBlock colors;
    // The state colour multiplies the image's own colour, so white leaves it unchanged.
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = {0.8f, 0.8f, 0.8f, 1};
    colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
    button.SetColors(colors);
    auto& image = *button.gameObject().GetComponent<Image>();
    image.SetColor({1, 0, 0, 1});

    // The tint is read after a build each time, whereas state() is checked without one.
    auto tintAfterBuild = [&] {
        f.ui.Build(1920, 1080);
        return image.drawColor();
    };
    EXPECT_EQ(tintAfterBuild(), Color(1, 0, 0, 1));
    f.ui.PointerMove(0, 960, 540);
    EXPECT_EQ(button.state(), Selectable::State::Highlighted);
    EXPECT_NEAR(tintAfterBuild().r, 0.9f, 1e-6f);
    f.ui.PointerDown(0, 960, 540);
    EXPECT_EQ(button.state(), Selectable::State::Pressed);
    EXPECT_NEAR(tintAfterBuild().r, 0.5f, 1e-6f);
    f.ui.PointerUp(0, 960, 540);
    // Move the pointer off the button, or it would still count as highlighted. The single quad
    // that follows shows that no outline is drawn yet.
    f.ui.PointerMove(0, 10, 10);
    EXPECT_EQ(f.ui.Build(1920, 1080).vertices.size(), 4u);
    f.ui.events().SetSelected(&button);
    EXPECT_EQ(button.state(), Selectable::State::Selected);
    const UiDrawList& selected = f.ui.Build(1920, 1080);
    EXPECT_GT(selected.vertices.size(), 4u) << "the selection outline is drawn around the control";
    EXPECT_EQ(selected.images.size(), 1u);
    // A group on the button's own object applies to it too, and being disabled wins over being
    // selected.
    button.gameObject().AddComponent<CanvasGroup>().interactable = false;
    EXPECT_EQ(button.state(), Selectable::State::Disabled);
    // (1, 0, 0, 1) times (0.3, 0.3, 0.3, 0.5): alpha is multiplied along with the colour channels.
    EXPECT_EQ(tintAfterBuild(), Color(0.3f, 0, 0, 0.5f));
}

// The ways a control can be out of the player's reach; focus must never
// rest on one, whether it gets there by Tab, by a move or by staying
// selected while it was hidden.
struct HiddenCase {
    // Becomes part of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture; whatever they change
    // has to come in through the two arguments.
    void (*hide)(Button& button, GameObject& group);
};

class HiddenControls : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenControls, NeverHoldTheFocus) {
    UiFixture f;
    int shown = 0, hidden = 0;
    Button& visible = f.AddButton("Shown", shown, nullptr, {-300, 0});
    GameObject& group = f.Box("Group", nullptr, {300, 0}, {400, 200});
    group.AddComponent<CanvasGroup>();
    Button& out = f.AddButton("Hidden", hidden, &group);

    // Select the control while it can still be reached; the point is that it loses the focus once
    // hidden.
    f.ui.events().SetSelected(&out);
    EXPECT_TRUE(f.ui.events().IsNavigable(out));
    GetParam().hide(out, group);
    EXPECT_FALSE(f.ui.events().IsNavigable(out));
    // This submit only moves the focus to the control that is left. It does not press it: the
    // count of Shown is 1 after the second submit further down.
    f.ui.Submit();
    EXPECT_EQ(hidden, 0) << "a selection that was hidden is not pressed";
    EXPECT_EQ(f.ui.events().selected(), &visible);

    f.ui.events().SelectNext();
    EXPECT_EQ(f.ui.events().selected(), &visible) << "Tab skips it";
    // The hidden button lies to the right, exactly where this move would otherwise go.
    f.ui.Navigate(MoveDirection::Right);
    EXPECT_EQ(f.ui.events().selected(), &visible) << "a move skips it";
    f.ui.Submit();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);
}

// The first four cases change the button or its object, the last three only the group around it.
// Each must have the same effect on focus.
INSTANTIATE_TEST_SUITE_P(
    UiEvents, HiddenControls,
    ::testing::Values(
        HiddenCase{"TransparentGraphic",
                   [](Button& b, GameObject&) { b.gameObject().GetComponent<Image>()->SetAlpha(0.0f); }},
        HiddenCase{"InactiveObject", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }},
        HiddenCase{"DisabledComponent", [](Button& b, GameObject&) { b.SetEnabled(false); }},
        HiddenCase{"NotInteractable", [](Button& b, GameObject&) { b.SetInteractable(false); }},
        HiddenCase{"FadedGroup", [](Button&, GameObject& g) { g.GetComponent<CanvasGroup>()->SetAlpha(0.0f); }},
        HiddenCase{"LockedGroup", [](Button&, GameObject& g) { g.GetComponent<CanvasGroup>()->interactable = false; }},
        HiddenCase{"GroupLetsClicksThrough",
                   [](Button&, GameObject& g) { g.GetComponent<CanvasGroup>()->blocksRaycasts = false; }}),
    [](const auto& info) { return std::string(info.param.name); });
