/*
 * Presses a UI button through a keyboard key or a gamepad button and counts the clicks. Each test
 * feeds control values to the input system and then runs frames, since a press is noticed only as
 * the world advances. The shortcut sits on the same object as the button it presses.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"

TEST(ButtonShortcut, ItsKeyPressesTheButtonOncePerPressAndOnlyWhileItIsInteractable) {
    eng::World world;
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    eng::GameObject& o = world.CreateGameObject("CameraButton");
    auto& button = o.AddComponent<eng::Button>();
    o.AddComponent<eng::ButtonShortcut>().key = eng::Key::C;
    int clicks = 0;
    button.onClick.Subscribe([&clicks] { ++clicks; });
    // Sets the control, then runs the frames. The value stays set afterwards, so letting go takes
    // a call with 0.
    auto hold = [&](float value, int frames) {
        input.SetControl("<Keyboard>/c", value);
        for (int i = 0; i < frames; ++i) world.Frame(0.02f);
    };

    hold(1.0f, 5);
    EXPECT_EQ(clicks, 1) << "held down, it presses once";
    hold(0.0f, 1);
    input.SetControl("<Keyboard>/x", 1.0f);
    world.Frame(0.02f);
    EXPECT_EQ(clicks, 1) << "another key does nothing";
    button.SetInteractable(false);
    // The key was released above, so this is a fresh press. Only the button being off can keep the
    // count at 1.
    hold(1.0f, 1);
    EXPECT_EQ(clicks, 1) << "a button that cannot be clicked cannot be pressed by its key either";
}

TEST(ButtonShortcut, ItsPadButtonPressesTheButtonOncePerPress) {
    eng::World world;
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    eng::GameObject& o = world.CreateGameObject("MultiplierButton");
    auto& button = o.AddComponent<eng::Button>();
    o.AddComponent<eng::ButtonShortcut>().padButton = eng::Gamepad::Button::Select;
    int clicks = 0;
    button.onClick.Subscribe([&clicks] { ++clicks; });
    auto hold = [&](const char* control, float value, int frames) {
        input.SetControl(control, value);
        for (int i = 0; i < frames; ++i) world.Frame(0.02f);
    };

    hold("<Gamepad>/select", 1.0f, 5);
    EXPECT_EQ(clicks, 1) << "held down, it presses once";
    hold("<Gamepad>/select", 0.0f, 1);
    // Select is already up, so a click here could only come from the wrong button.
    hold("<Gamepad>/buttonSouth", 1.0f, 1);
    EXPECT_EQ(clicks, 1) << "another button does nothing";
    // Select went up two calls earlier, which makes this a new press and not a continued hold.
    hold("<Gamepad>/select", 1.0f, 1);
    EXPECT_EQ(clicks, 2) << "pressed again, it presses again";
}
