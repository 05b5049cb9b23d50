/*
 * Presses F3 in a small world and checks that the telemetry text and its backing panel go on and
 * off together. The car has telemetry but no vehicle controller, which is why the text reads as it
 * does.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleTelemetry.h"
#include "game/vehicle/TelemetryLabel.h"

TEST(TelemetryLabel, F3TogglesTheReadOutWhichStartsHidden) {
    eng::World world;
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    auto& telemetry = world.CreateGameObject("Car").AddComponent<eng::VehicleTelemetry>();
    eng::GameObject& labelObject = world.CreateGameObject("Telemetry");
    auto& text = labelObject.AddComponent<eng::Text>();
    auto& backing = world.CreateGameObject("Backing").AddComponent<eng::Image>();
    auto& shown = labelObject.AddComponent<TelemetryLabel>();
    shown.label = &text;
    shown.panel = &backing;
    shown.telemetry = &telemetry;
    // The release needs a frame of its own, so that the next call counts as a new press and not as
    // a key still held.
    auto press = [&] {
        input.SetControl("<Keyboard>/f3", 1.0f);
        world.Frame(0.02f);
        input.SetControl("<Keyboard>/f3", 0.0f);
        world.Frame(0.02f);
    };

    // The label gets one frame to start up and hide both parts before they are checked.
    world.Frame(0.02f);
    EXPECT_FALSE(text.enabled());
    EXPECT_FALSE(backing.enabled());
    press();
    EXPECT_TRUE(text.enabled());
    EXPECT_TRUE(backing.enabled()) << "the read-out has its dark panel";
    EXPECT_EQ(text.text(), "No vehicle");
    press();
    EXPECT_FALSE(text.enabled());
    EXPECT_FALSE(backing.enabled());
}
