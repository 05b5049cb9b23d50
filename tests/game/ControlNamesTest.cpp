/*
 * Checks how input bindings turn into readable control names, for a whole action on one device and
 * for a single control path. Binding JSON is parsed into an asset, an action is looked up in it by
 * name, and ControlNames::For gives the text for the device asked. ControlNames::Of works from a
 * path alone and needs no asset. The tests share only the constant kRebound, which the composite
 * test copies and edits as text before parsing, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputActionAsset.h"
#include "game/action/ControlNames.h"

using Device = ControlNames::Device;

namespace {

// A player's asset with the drive moved to the up arrow and the pad's
// south button, and the steering onto the arrow keys.
const char* kRebound = R"json({
  "name": "CarInputMap",
  "maps": [{
    "name": "CarMain",
    "actions": [
      {"name": "Throttle", "type": "Button", "id": "t"},
      {"name": "PitchAndYaw", "type": "Value", "id": "p", "expectedControlType": "Vector2"}
    ],
    "bindings": [
      {"name": "", "path": "<Keyboard>/upArrow", "action": "Throttle"},
      {"name": "", "path": "<Gamepad>/buttonSouth", "action": "Throttle"},
      {"name": "", "path": "<Gamepad>/leftStick", "action": "PitchAndYaw"},
      {"name": "Arrows", "path": "2DVector", "action": "PitchAndYaw", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/i", "action": "PitchAndYaw", "isPartOfComposite": true},
      {"name": "down", "path": "<Keyboard>/k", "action": "PitchAndYaw", "isPartOfComposite": true},
      {"name": "left", "path": "<Keyboard>/j", "action": "PitchAndYaw", "isPartOfComposite": true},
      {"name": "right", "path": "<Keyboard>/l", "action": "PitchAndYaw", "isPartOfComposite": true},
      {"name": "Pad", "path": "2DVector", "action": "PitchAndYaw", "isComposite": true},
      {"name": "up", "path": "<Gamepad>/dpad/up", "action": "PitchAndYaw", "isPartOfComposite": true},
      {"name": "down", "path": "<Gamepad>/dpad/down", "action": "PitchAndYaw", "isPartOfComposite": true}
    ]
  }]
})json";

}  // namespace

// The card names what the loaded bindings say, not what the game ships.
TEST(ControlNames, NameTheBindingsAsLoaded) {
    std::string error;
    auto asset = eng::InputActionAsset::FromJson(kRebound, "rebound.inputactions", error);
    ASSERT_TRUE(asset) << error;
    eng::InputAction& throttle = *asset->FindAction("Throttle");
    eng::InputAction& steer = *asset->FindAction("PitchAndYaw");
    EXPECT_EQ(ControlNames::For(throttle, Device::Keyboard), "Up arrow");
    EXPECT_EQ(ControlNames::For(throttle, Device::Gamepad), "A");
    // The asset lists the parts as i, k, j, l (up, down, left, right), so the expected text shows
    // that binding order does not decide the reading order.
    EXPECT_EQ(ControlNames::For(steer, Device::Keyboard), "I J K L") << "parts read up, left, down, right";
    // Two bindings on one device are joined by a slash, and a composite with only its up and down
    // parts still reads as the whole D-pad.
    EXPECT_EQ(ControlNames::For(steer, Device::Gamepad), "Left stick / D-pad");
}

TEST(ControlNames, NameSingleControls) {
    struct Case {
        const char* path;
        const char* name;
    };
    for (const Case c :
         {Case{"<Keyboard>/n", "N"}, Case{"<Keyboard>/space", "Space"}, Case{"<Keyboard>/leftArrow", "Left arrow"},
          Case{"<Gamepad>/rightTrigger", "Right trigger"}, Case{"<Gamepad>/buttonEast", "B"},
          Case{"<Gamepad>/dpad/left", "D-pad left"}, Case{"<Keyboard>/f1", "F1"}})
        EXPECT_EQ(ControlNames::Of(c.path), c.name) << c.path;
}

// A composite reads as one control: the four arrows are the "Arrow keys",
// and arrows mixed with letters read as their arrows.
TEST(ControlNames, ACompositeOfArrowsReadsAsOneControl) {
    struct Case {
        const char* up;
        const char* down;
        const char* name;
    };
    for (const Case c : {Case{"upArrow", "downArrow", "Arrow keys"}, Case{"upArrow", "s", "\u2191 \u2190 S \u2192"},
                         Case{"w", "s", "W \u2190 S \u2192"}}) {
        // Each case edits a fresh copy, so the letter paths that put searches for are there again.
        std::string json = kRebound;
        // Replaces the first match only; a text that is not found makes replace throw
        // std::out_of_range, which fails the test.
        auto put = [&json](const std::string& from, const std::string& to) {
            json.replace(json.find(from), from.size(), to);
        };
        put("<Keyboard>/i", std::string("<Keyboard>/") + c.up);
        put("<Keyboard>/k", std::string("<Keyboard>/") + c.down);
        // Right has to go before left: once j has become leftArrow, a search for "<Keyboard>/l"
        // would hit that path first and garble it.
        put("<Keyboard>/l", "<Keyboard>/rightArrow");
        put("<Keyboard>/j", "<Keyboard>/leftArrow");
        std::string error;
        auto asset = eng::InputActionAsset::FromJson(json, "arrows.inputactions", error);
        ASSERT_TRUE(asset) << error;
        EXPECT_EQ(ControlNames::For(*asset->FindAction("PitchAndYaw"), Device::Keyboard), c.name);
    }
}
