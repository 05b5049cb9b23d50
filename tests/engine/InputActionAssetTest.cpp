/*
 * Checks how InputActionAsset turns JSON text into maps, actions and bindings, and where it draws
 * the line between failing and carrying on. A broken structure gives a null asset and one error
 * that starts with the file's name, while a binding that can't be used is dropped with a log
 * message and the rest still loads. The tests feed text to FromJson directly, except for the last
 * one, which goes through Load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"

using namespace eng;

namespace {

// Types in odd case, members this engine does not know, interactions and
// processors: all of it must read.
const char* kAsset = R"json({
  "name": "Test", "version": 3, "editorOnly": {"x": [1, 2]},
  "maps": [{
    "name": "Main", "id": "m1",
    "actions": [
      {"name": "Move", "type": "VALUE", "id": "a1", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Fire", "type": "button", "id": "a2", "expectedControlType": "Button", "interactions": "Hold"},
      {"name": "Raw", "type": "passThrough", "id": "a3"}
    ],
    "bindings": [
      {"name": "", "path": "<Gamepad>/leftStick", "action": "Move", "processors": "StickDeadzone", "groups": ";Pad"},
      {"name": "Keys", "path": "2DVector(mode=2)", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
      {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
      {"name": "", "path": "<Keyboard>/space", "action": "a2", "unknownFlag": 7}
    ]
  }],
  "controlSchemes": [{"name": "Pad", "bindingGroup": "Pad", "devices": [{"devicePath": "<Gamepad>", "isOptional": false}]}]
})json";

}  // namespace

TEST(InputActionAsset, ReadsMapsActionsBindingsAndSchemes) {
    std::string error;
    // The second argument is just a label for messages; no file of that name is read.
    auto asset = InputActionAsset::FromJson(kAsset, "test.inputactions", error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->name(), "Test");
    ASSERT_EQ(asset->actionMaps().size(), 1u);
    // Written in lower case on purpose: "main/move" has to find the action Move in the map Main,
    // so lookup by map and name ignores case.
    InputAction* move = asset->FindAction("main/move");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->type(), InputAction::Type::Value);
    EXPECT_EQ(move->expectedControlType(), "Vector2");
    EXPECT_TRUE(move->initialStateCheck());
    EXPECT_EQ(move->id(), "a1");
    // The stick, the composite and its two parts count as four separate bindings, kept in the
    // order of the text, so index 3 is the "left" part. The fifth binding of the map belongs to
    // Fire.
    ASSERT_EQ(move->bindings().size(), 4u);
    EXPECT_EQ(move->bindings()[0].processors, "StickDeadzone");
    EXPECT_TRUE(move->bindings()[1].isComposite);
    EXPECT_TRUE(move->bindings()[3].isPartOfComposite);
    EXPECT_EQ(move->bindings()[3].name, "left");

    // Without a map in front, the name alone is enough to find the action.
    InputAction* fire = asset->FindAction("Fire");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->type(), InputAction::Type::Button);
    // The text leaves this flag out for Fire, and an absent flag reads as false.
    EXPECT_FALSE(fire->initialStateCheck());
    ASSERT_EQ(fire->bindings().size(), 1u) << "a binding may name its action by id";
    EXPECT_EQ(asset->FindAction("Raw")->type(), InputAction::Type::PassThrough);
    EXPECT_EQ(asset->FindAction("Main/Nothing"), nullptr);
    EXPECT_EQ(asset->actions().size(), 3u);

    ASSERT_EQ(asset->controlSchemes().size(), 1u);
    EXPECT_EQ(asset->controlSchemes()[0].bindingGroup, "Pad");
    EXPECT_EQ(asset->controlSchemes()[0].devices, std::vector<std::string>{"<Gamepad>"});
}

// The label becomes the test's name and the reason is a fragment of the expected error. The text
// is a std::string, not a pointer, because one case builds its text at run time.
struct BrokenAsset {
    const char* label;
    std::string text;
    const char* reason;
};

class BrokenAssets : public ::testing::TestWithParam<BrokenAsset> {};

TEST_P(BrokenAssets, FailWithFileAndReason) {
    std::string error;
    EXPECT_EQ(InputActionAsset::FromJson(GetParam().text, "broken.inputactions", error), nullptr);
    // rfind with position 0 can match only at the start, so this checks that the error begins with
    // the file's name.
    EXPECT_EQ(error.rfind("broken.inputactions: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Messages count from 1, so the first map is "map 1". DuplicateAction uses "A" and "a", which
// clash because lookup ignores case. TooDeep has 200 opening and 200 closing brackets: balanced
// and valid JSON, so nothing but the depth limit can name this reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenAssets,
    ::testing::Values(
        BrokenAsset{"NotJson", R"({"maps": [)", "not valid JSON"},
        BrokenAsset{"NotAnObject", "[1, 2]", "is not an object"},
        BrokenAsset{"NoMaps", R"({"name": "x"})", "has no action maps"},
        BrokenAsset{"MapsNotAList", R"({"maps": {"name": "m"}})", "\"maps\" is not a list"},
        BrokenAsset{"MapWithoutName", R"({"maps": [{"actions": []}]})", "map 1 has no name"},
        BrokenAsset{"ActionWithoutName", R"({"maps": [{"name": "M", "actions": [{"type": "Button"}]}]})",
                    "map \"M\", action 1 has no name"},
        BrokenAsset{"UnknownType", R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Trigger"}]}]})",
                    "unknown type \"Trigger\""},
        BrokenAsset{
            "DuplicateAction",
            R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button"}, {"name": "a", "type": "Value"}]}]})",
            "two actions named"},
        BrokenAsset{"FlagNotBool",
                    R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button"}],
                         "bindings": [{"path": "<Keyboard>/a", "action": "A", "isComposite": "yes"}]}]})",
                    "binding 1: \"isComposite\" is not true or false"},
        BrokenAsset{"TooDeep", std::string(200, '[') + std::string(200, ']'), "nested deeper than"}),
    [](const auto& info) { return std::string(info.param.label); });

// Four of the five bindings are unusable, each for a different reason, and the asset must load all
// the same. The "up" part fails because no composite comes before it.
TEST(InputActionAsset, SkipsBindingsItCannotUseAndSaysWhich) {
    LogCapture log;
    std::string error;
    auto asset = InputActionAsset::FromJson(R"({"maps": [{"name": "M",
        "actions": [{"name": "A", "type": "Value"}],
        "bindings": [
          {"path": "<Keyboard>/a", "action": "Missing"},
          {"path": "<Keyboard>/noSuchKey", "action": "A"},
          {"name": "up", "path": "<Keyboard>/w", "action": "A", "isPartOfComposite": true},
          {"name": "Axis", "path": "1DAxis", "action": "A", "isComposite": true},
          {"path": "<Keyboard>/d", "action": "A"}
        ]}]})",
                                            "skips.inputactions", error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(log.CountContaining("binding 1 is for the unknown action \"Missing\""), 1);
    EXPECT_EQ(log.CountContaining("binding 2 has the unknown control \"<Keyboard>/noSuchKey\""), 1);
    EXPECT_EQ(log.CountContaining("binding 3 is a composite part \"up\" without a 2D vector composite"), 1);
    EXPECT_EQ(log.CountContaining("binding 4 is a composite of the unknown kind \"1DAxis\""), 1);
    // Four messages for five bindings: the last one, on a known key and a known action, must pass
    // without a word.
    EXPECT_EQ(log.CountContaining("skips.inputactions"), 4);
}

TEST(InputActionAsset, MissingFileNamesThePath) {
    std::string error;
    // Load puts the path it was given in front of the reason, in the same form as the label in the
    // errors of FromJson.
    EXPECT_EQ(InputActionAsset::Load("/nonexistent/dir/Car.inputactions", error), nullptr);
    EXPECT_EQ(error, "/nonexistent/dir/Car.inputactions: it does not exist");
}
