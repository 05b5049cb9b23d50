/*
 * Drives a slider through its setters, the pointer and the direction keys, and watches both its
 * value and the notifications it sends. A fixture adds a slider 400 units wide to the shared UI
 * setup and records the values reported by its change event, so tests can tell a silent change
 * from a notified one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Slider.h"
#include "UiFixture.h"

using namespace eng;

namespace {

// The base is built first, which lets the slider reference be bound to a box made through it. The
// subscribed callback holds this, so the fixture must stay at one address.
struct SliderFixture : UiFixture {
    Slider& slider;
    std::vector<float> changes;

    SliderFixture() : slider(Box("Slider", nullptr, {0, 0}, {400, 40}).AddComponent<Slider>()) {
        slider.gameObject().AddComponent<Image>();
        slider.onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }
};

}  // namespace

// The steps run in order, each starting from the value the one before left: 20 is clamped to 10
// and notifies, then 30 is clamped to 10 again and stays silent. NaN leaves the 0 in place.
TEST(UiSlider, ValueIsClampedAndEachChangeNotifiesOnce) {
    SliderFixture f;
    f.slider.SetMaxValue(10);
    struct Step {
        float set, want;
        bool notifies;
    } steps[] = {
        {5, 5, true},       {5, 5, false}, {20, 10, true},
        {30, 10, false},    {-1, 0, true}, {std::numeric_limits<float>::quiet_NaN(), 0, false},
        {3.6f, 3.6f, true},
    };
    for (const Step& s : steps) {
        std::size_t before = f.changes.size();
        f.slider.SetValue(s.set);
        EXPECT_FLOAT_EQ(f.slider.value(), s.want) << "set " << s.set;
        EXPECT_EQ(f.changes.size() - before, s.notifies ? 1u : 0u) << "set " << s.set;
        if (s.notifies) {
            EXPECT_FLOAT_EQ(f.changes.back(), s.want);
        }
    }
    f.changes.clear();
    f.slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(f.slider.value(), 4) << "whole numbers round the value at once";
    f.slider.SetMaxValue(2);
    EXPECT_FLOAT_EQ(f.slider.value(), 2) << "a lower maximum pulls the value down";
    EXPECT_EQ(f.changes, (std::vector<float>{4, 2}));
    f.slider.SetValueWithoutNotify(1);
    EXPECT_FLOAT_EQ(f.slider.value(), 1);
    EXPECT_EQ(f.changes.size(), 2u);
}

// The bar spans x 760 to 1160. A press at 810 is 50 of 400 units along, an eighth of the range of
// four, so the value is -1 + 0.5 = -0.5.
TEST(UiSlider, DraggingSetsTheValueFromThePointerAndMovesFillAndHandle) {
    SliderFixture f;
    GameObject& fill = f.Box("Fill", &f.slider.gameObject());
    GameObject& handle = f.Box("Handle", &f.slider.gameObject(), {}, {20, 0});
    f.slider.fillRect = fill.GetComponent<RectTransform>();
    f.slider.handleRect = handle.GetComponent<RectTransform>();
    f.slider.SetMinValue(-1);
    f.slider.SetMaxValue(3);  // a range of four over 400 units
    f.changes.clear();

    f.ui.PointerDown(0, 960 - 150, 540);  // an eighth along
    EXPECT_NEAR(f.slider.value(), -0.5f, 1e-4f);
    f.ui.PointerMove(0, 960 + 100, 560);  // off the bar vertically still drags
    EXPECT_NEAR(f.slider.value(), 2.0f, 1e-4f);
    f.ui.PointerMove(0, 960 + 900, 540);
    EXPECT_FLOAT_EQ(f.slider.value(), 3.0f);
    f.slider.SetInteractable(false);
    f.ui.PointerMove(0, 960 - 150, 540);
    EXPECT_FLOAT_EQ(f.slider.value(), 3.0f) << "a slider made non-interactable mid-drag stops following";
    f.slider.SetInteractable(true);
    f.ui.PointerMove(0, 960 + 950, 540);
    f.ui.PointerUp(0, 960 + 950, 540);
    EXPECT_EQ(f.changes.size(), 3u) << "once per distinct value";

    EXPECT_EQ(fill.GetComponent<RectTransform>()->anchorMax(), Vector2(1, 1));
    // Zero lies a quarter of the way from -1 to 3, so the fill ends and the handle sits at 0.25,
    // which is x 860.
    f.slider.SetValue(0);
    EXPECT_EQ(fill.GetComponent<RectTransform>()->anchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(handle.GetComponent<RectTransform>()->anchorMin(), Vector2(0.25f, 0));
    EXPECT_NEAR(UiFixture::Centre(handle).x, 960 - 100, 0.01f);

    f.ui.PointerMove(0, 960 + 100, 540);
    EXPECT_FLOAT_EQ(f.slider.value(), 0) << "no drag once released";
}

// With whole numbers on, a key moves the value by 1 even over a range of 50; a key across the axis
// leaves the slider for the button underneath.
TEST(UiSlider, KeysStepAlongItsAxisAndNavigateAcrossIt) {
    SliderFixture f;
    int clicks = 0;
    Button& below = f.AddButton("Below", clicks, nullptr, {0, -200});
    f.slider.SetMaxValue(50);
    f.slider.SetWholeNumbers(true);
    f.ui.events().SetSelected(&f.slider);
    f.ui.Navigate(MoveDirection::Right);
    f.ui.Navigate(MoveDirection::Right);
    f.ui.Navigate(MoveDirection::Left);
    EXPECT_FLOAT_EQ(f.slider.value(), 1);
    EXPECT_EQ(f.ui.events().selected(), &f.slider);
    f.ui.Navigate(MoveDirection::Down);
    EXPECT_EQ(f.ui.events().selected(), &below);
}
