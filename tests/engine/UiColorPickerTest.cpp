/*
 * Drives a colour picker by code, by pointer and by keys, and checks the colour and the hue,
 * saturation and value it reports. Each test builds its own world with one 400 by 300 picker on
 * the canvas centre, so at 1920 by 1080 it covers window x 760..1160 and y 390..690. The pointer
 * test depends on those pixels, and the key test on the picker being selected before the first
 * submit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ColorPicker.h"
#include "UiFixture.h"

using namespace eng;

namespace {

void ExpectColour(Color got, Color want, float tol, const char* what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
    EXPECT_NEAR(got.a, want.a, tol) << what;
}

}  // namespace

TEST(UiColorPicker, AColourSetIsReadBackAndItsHsvRebuildsIt) {
    UiFixture f;
    auto& picker = f.Box("Picker", nullptr, {0, 0}, {400, 300}).AddComponent<ColorPicker>();
    Color cases[] = {{1, 0, 0, 1},
                     {0.1f, 0.7f, 0.65f, 1},
                     {0.2f, 0.5f, 0.8f, 0.7f},
                     {0.93f, 0.31f, 0.96f, 1},
                     {1, 1, 0, 1},
                     {0.5f, 0.5f, 0.5f, 1},
                     {0, 0, 0, 1}};
    for (const Color& c : cases) {
        picker.SetColor(c);
        EXPECT_EQ(picker.color(), c);
        // Rounding in the conversion gets a small tolerance. HSV carries no alpha, so it is handed
        // over separately.
        ExpectColour(ColorPicker::HsvToRgb(picker.hsv(), c.a), c, 1e-5f, "rebuilt from hue, saturation, value");
    }
    picker.SetColor({0.2f, 0.9f, 0.3f, 1});
    float hue = picker.hsv().h;
    // A grey has saturation 0 and so no hue of its own; the hue to keep comes from the green set
    // just before.
    picker.SetColor({0.4f, 0.4f, 0.4f, 1});
    EXPECT_FLOAT_EQ(picker.hsv().h, hue) << "a grey keeps the hue the picker showed";
}

TEST(UiColorPicker, PressingAndDraggingPicksFromTheSquareAndTheHueBar) {
    UiFixture f;
    auto& picker = f.Box("Picker", nullptr, {0, 0}, {400, 300}).AddComponent<ColorPicker>();
    std::vector<Color> changes;
    picker.onColorChanged.Subscribe([&](Color c) { changes.push_back(c); });
    picker.SetColor({1, 0, 0, 0.5f});
    // Start the count here, so that it covers pointer picks only.
    changes.clear();
    // The square spans x 760..1096 (336 wide), the hue bar x 1112..1160,
    // both y 390..690 in window pixels.
    f.ui.PointerDown(0, 760 + 168, 390 + 75);  // half saturation, three quarters value
    // 168 / 336 gives saturation 0.5 and 1 - 75 / 300 gives value 0.75, so green and blue are 0.75
    // * (1 - 0.5) = 0.375.
    ExpectColour(picker.color(), {0.75f, 0.375f, 0.375f, 0.5f}, 1e-3f, "half-saturated red, alpha kept");
    f.ui.PointerMove(0, 2000, -50);  // dragged past the corner: clamped
    ExpectColour(picker.color(), {1, 0, 0, 0.5f}, 1e-3f, "full red");
    f.ui.PointerUp(0, 2000, -50);

    // Hue grows upwards from the bottom edge: 100 / 300 is a third of the circle, and the 200 /
    // 300 below is two thirds.
    f.ui.PointerDown(0, 1136, 690 - 100);  // a third up the hue bar
    ExpectColour(picker.color(), {0, 1, 0, 0.5f}, 1e-3f, "green");
    f.ui.PointerMove(0, 700, 690 - 200);  // a hue drag stays on the bar even when the pointer leaves it
    ExpectColour(picker.color(), {0, 0, 1, 0.5f}, 1e-3f, "blue");
    f.ui.PointerUp(0, 700, 690 - 200);
    // Two presses and two moves; the releases report nothing.
    EXPECT_EQ(changes.size(), 4u);

    const UiDrawList& list = f.ui.Build(1920, 1080);
    EXPECT_GE(list.vertices.size(), 4u * 8u) << "square, six hue bands and markers";
}

TEST(UiColorPicker, SubmitAdjustsTheSquareThenTheHueWithTheKeys) {
    UiFixture f;
    int clicks = 0;
    auto& picker = f.Box("Picker", nullptr, {0, 0}, {400, 300}).AddComponent<ColorPicker>();
    Button& below = f.AddButton("Below", clicks, nullptr, {0, -300});
    picker.SetHsv({0.0f, 0.5f, 0.5f});
    f.ui.events().SetSelected(&picker);

    f.ui.Submit();  // the square
    f.ui.Navigate(MoveDirection::Right);
    f.ui.Navigate(MoveDirection::Up);
    f.ui.Navigate(MoveDirection::Up);
    // One move is a step of 0.05: saturation goes from 0.5 to 0.55, and two moves up take value to
    // 0.6.
    EXPECT_NEAR(picker.hsv().s, 0.55f, 1e-5f);
    EXPECT_NEAR(picker.hsv().v, 0.6f, 1e-5f);
    f.ui.Submit();  // the hue bar
    f.ui.Navigate(MoveDirection::Down);
    EXPECT_NEAR(picker.hsv().h, 0.95f, 1e-5f) << "hue wraps below red";
    EXPECT_EQ(f.ui.events().selected(), &picker) << "moves adjust instead of navigating";

    int cancels = 0;
    f.ui.events().onCancel.Subscribe([&] { ++cancels; });
    f.ui.Cancel();
    EXPECT_EQ(cancels, 0) << "the first cancel only ends the adjustment";
    // With the adjustment over, the same key moves the selection and leaves the hue alone.
    f.ui.Navigate(MoveDirection::Down);
    EXPECT_EQ(f.ui.events().selected(), &below);
    EXPECT_NEAR(picker.hsv().h, 0.95f, 1e-5f);
}
