/*
 * Checks the car's input map in two ways: as data, and as something that answers to controls. The
 * tables of expected actions and bindings are compared with the loaded asset and with the asset's
 * own text, and a parameterised test then plays single controls through it. The remaining tests
 * feed the map altered, broken or missing files, rebind it, or dispose of it. The tests that press
 * controls share one order: add the input system to a world, build the map, enable it, set a
 * control, run a frame, and only then read the actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/vehicle/CarInputMap.h"

using namespace eng;

namespace {

// One expected action. Rows are compared by index with map.actions(), so their order counts as
// much as their content.
struct ActionRow {
    const char* name;
    InputAction::Type type;
    const char* control;
    bool initialStateCheck;
};

// The two stick-like actions are Values read as Vector2 with the initial state check on; the eight
// buttons have it off. A new action must be entered here at the same place as in the asset.
const std::vector<ActionRow> kActions{
    {"PitchAndYaw", InputAction::Type::Value, "Vector2", true},
    {"Throttle", InputAction::Type::Button, "Button", false},
    {"Brake", InputAction::Type::Button, "Button", false},
    {"Rocket", InputAction::Type::Button, "Button", false},
    {"RocketImpulse", InputAction::Type::Button, "Button", false},
    {"Jump", InputAction::Type::Button, "Button", false},
    {"Smash", InputAction::Type::Button, "Button", false},
    {"RollRight", InputAction::Type::Button, "Button", false},
    {"RollLeft", InputAction::Type::Button, "Button", false},
    {"Look", InputAction::Type::Value, "Vector2", true},
};

// Binding rows in file order: action, name, path, kind ('p' plain, 'c'
// composite, '-' part of the composite before it).
struct BindingRow {
    const char* action;
    const char* name;
    // Searched for as text in the asset, so it must be spelled exactly as in the file. For a
    // composite it holds the composite's kind, "2DVector", and not a control.
    const char* path;
    char kind;
};

// The actions do not come in the order of kActions here (Look stands before Jump), because this
// table follows the bindings in the file. Parts must stay directly behind their composite.
const std::vector<BindingRow> kBindings{
    {"PitchAndYaw", "", "<Gamepad>/leftStick", 'p'},
    {"PitchAndYaw", "WASD", "2DVector", 'c'},
    {"PitchAndYaw", "up", "<Keyboard>/w", '-'},
    {"PitchAndYaw", "down", "<Keyboard>/s", '-'},
    {"PitchAndYaw", "left", "<Keyboard>/a", '-'},
    {"PitchAndYaw", "right", "<Keyboard>/d", '-'},
    {"PitchAndYaw", "WASD Gamepad", "2DVector", 'c'},
    {"PitchAndYaw", "up", "<Gamepad>/dpad/up", '-'},
    {"PitchAndYaw", "down", "<Gamepad>/dpad/down", '-'},
    {"PitchAndYaw", "left", "<Gamepad>/dpad/left", '-'},
    {"PitchAndYaw", "right", "<Gamepad>/dpad/right", '-'},
    {"Throttle", "", "<Keyboard>/n", 'p'},
    {"Throttle", "", "<Gamepad>/rightTrigger", 'p'},
    {"Brake", "", "<Keyboard>/v", 'p'},
    {"Brake", "", "<Gamepad>/leftTrigger", 'p'},
    {"Rocket", "", "<Keyboard>/b", 'p'},
    {"Rocket", "", "<Gamepad>/buttonEast", 'p'},
    {"RollRight", "", "<Keyboard>/e", 'p'},
    {"RollRight", "", "<Gamepad>/rightShoulder", 'p'},
    {"RollLeft", "", "<Keyboard>/q", 'p'},
    {"RollLeft", "", "<Gamepad>/leftShoulder", 'p'},
    {"Look", "", "<Gamepad>/rightStick", 'p'},
    {"Jump", "", "<Keyboard>/h", 'p'},
    {"Jump", "", "<Gamepad>/buttonSouth", 'p'},
    {"Smash", "", "<Keyboard>/g", 'p'},
    {"Smash", "", "<Gamepad>/buttonWest", 'p'},
    {"RocketImpulse", "", "<Keyboard>/f", 'p'},
    {"RocketImpulse", "", "<Gamepad>/buttonNorth", 'p'},
};

// The temporary stream is destroyed at the end of its statement, which flushes and closes the
// file, so a caller can open the returned path at once. A file of the same name from an earlier
// run is overwritten.
std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = std::string(BF_TEST_BINARY_DIR) + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// Lower-case 8-4-4-4-12 hexadecimal.
bool IsGuid(const std::string& id) {
    // 32 digits and 4 dashes. Without this check an empty id would pass, since the loop below
    // would have nothing to refuse.
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = id[i];
        // The position decides which test applies: a dash position takes only '-', and any other
        // takes only 0-9 or a-f. A misplaced dash or an upper-case digit therefore fails.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Returns the whole text with its white space kept. A file that cannot be opened gives an empty
// string, which the callers notice when their first search finds nothing.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(CarInputMap, AssetHoldsTheTenActionsAndTheirBindingsInOrder) {
    // Must exist before the map is built, or warnings from reading the asset would be missed.
    LogCapture log;
    CarInputMap map;
    ASSERT_TRUE(map.asset());
    EXPECT_EQ(log.entries().size(), 0u) << "the real asset reads without a warning";
    EXPECT_EQ(map.asset()->name(), "CarInputMap");
    EXPECT_TRUE(map.controlSchemes().empty());
    ASSERT_EQ(map.asset()->actionMaps().size(), 1u);
    EXPECT_EQ(map.asset()->actionMaps()[0].name(), "CarMain");

    const std::vector<InputAction*> actions = map.actions();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(actions.size(), kActions.size());
    // Action and binding identifiers go into one set, so a clash between the two kinds shows up as
    // well as one within a kind.
    std::set<std::string> ids;
    std::vector<std::pair<std::string, const InputBinding*>> bindings;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(kActions[i].name);
        EXPECT_EQ(actions[i]->name(), kActions[i].name);
        EXPECT_EQ(actions[i]->type(), kActions[i].type);
        EXPECT_EQ(actions[i]->expectedControlType(), kActions[i].control);
        EXPECT_EQ(actions[i]->initialStateCheck(), kActions[i].initialStateCheck);
        EXPECT_TRUE(IsGuid(actions[i]->id()));
        ids.insert(actions[i]->id());
        for (const InputBinding& b : actions[i]->bindings()) {
            ids.insert(b.id);
            EXPECT_TRUE(IsGuid(b.id));
        }
    }
    // File order of the bindings, across actions, from the asset text.
    const std::string text = ReadFile(CarInputMap::DefaultAssetPath());
    // The search begins at the bindings array and only moves forward, which is what proves the
    // order. If the array is absent, the position is npos and the first row fails.
    std::size_t at = text.find("\"bindings\"");
    for (const BindingRow& row : kBindings) {
        SCOPED_TRACE(row.path);
        // The closing quote is part of the search text, so a path cannot match the beginning of a
        // longer one.
        at = text.find("\"path\": \"" + std::string(row.path) + "\"", at);
        ASSERT_NE(at, std::string::npos) << "binding missing or out of order";
        InputAction* action = map.asset()->FindAction(row.action);
        ASSERT_TRUE(action);
        const auto& list = action->bindings();
        // The path alone is not enough: PitchAndYaw has two "2DVector" composites, told apart only
        // by the names "WASD" and "WASD Gamepad".
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const InputBinding& b) { return b.path == row.path && b.name == row.name; });
        ASSERT_NE(it, list.end());
        EXPECT_EQ(it->isComposite, row.kind == 'c');
        EXPECT_EQ(it->isPartOfComposite, row.kind == '-');
        // The joined string is empty only if all three parts are.
        EXPECT_EQ(it->interactions + it->processors + it->groups, "");
        // Moves past this match, so that two neighbouring rows with the same path would need two
        // entries in the file.
        ++at;
    }
    // The loop above shows that each row is in the asset; the count shows that the asset has no
    // binding beyond the table.
    std::size_t bindingCount = 0;
    for (InputAction* a : actions) bindingCount += a->bindings().size();
    EXPECT_EQ(bindingCount, kBindings.size());
    // 10 actions and 28 bindings give 38 identifiers; a single duplicate would leave 37.
    EXPECT_EQ(ids.size(), actions.size() + kBindings.size()) << "every identifier is unique";
}

// One control, the value given to it as script text, and the action it should move. x and y are
// compared for Value actions only, so button rows leave them at 0.
struct ControlCase {
    const char* control;
    const char* value;
    const char* action;
    float x;
    float y;
};

class CarControls : public ::testing::TestWithParam<ControlCase> {};

// Each control, played through a script, moves its own action and no other.
TEST_P(CarControls, ReachOnlyTheirAction) {
    World world;
    auto& input = world.AddSystem<InputSystem>();
    CarInputMap map;
    map.Enable();
    const ControlCase c = GetParam();
    // Makes a script of one line, such as "0 <Keyboard>/w 1".
    input.PlayScript(InputScript::Parse(std::string("0 ") + c.control + " " + c.value + "\n", "case"));
    world.Frame(0.02f);
    // Goes through all the actions, not just the expected one, so a control bound to a second
    // action by mistake fails here.
    for (InputAction* a : map.actions()) {
        SCOPED_TRACE(a->name());
        const bool mine = a->name() == c.action;
        // A button must be both triggered and in progress on this first frame. The right trigger
        // at 0.5 has to count as a press too.
        if (a->type() == InputAction::Type::Button) {
            EXPECT_EQ(a->triggered(), mine);
            EXPECT_EQ(a->IsInProgress(), mine);
        } else {
            // An action that is not meant must read zero: with S held, PitchAndYaw gives (0, -1)
            // and Look stays at (0, 0).
            const Vector2 v = a->ReadValue<Vector2>();
            EXPECT_NEAR(v.x, mine ? c.x : 0.0f, 1e-5f);
            EXPECT_NEAR(v.y, mine ? c.y : 0.0f, 1e-5f);
        }
    }
}

// Test names are built from the action and the index, as in Throttle_8, because GoogleTest allows
// no characters like '<' or '/' in them, and the index keeps repeated actions apart.
INSTANTIATE_TEST_SUITE_P(
    Bindings, CarControls,
    ::testing::Values(
        ControlCase{"<Gamepad>/leftStick", "0.5,-0.25", "PitchAndYaw", 0.5f, -0.25f},
        ControlCase{"<Keyboard>/w", "1", "PitchAndYaw", 0.0f, 1.0f},
        ControlCase{"<Keyboard>/s", "1", "PitchAndYaw", 0.0f, -1.0f},
        ControlCase{"<Keyboard>/a", "1", "PitchAndYaw", -1.0f, 0.0f},
        ControlCase{"<Keyboard>/d", "1", "PitchAndYaw", 1.0f, 0.0f},
        ControlCase{"<Gamepad>/dpad/up", "1", "PitchAndYaw", 0.0f, 1.0f},
        ControlCase{"<Gamepad>/dpad/right", "1", "PitchAndYaw", 1.0f, 0.0f},
        ControlCase{"<Keyboard>/n", "1", "Throttle", 0, 0},
        ControlCase{"<Gamepad>/rightTrigger", "0.5", "Throttle", 0, 0}, ControlCase{"<Keyboard>/v", "1", "Brake", 0, 0},
        ControlCase{"<Gamepad>/leftTrigger", "1", "Brake", 0, 0}, ControlCase{"<Keyboard>/b", "1", "Rocket", 0, 0},
        ControlCase{"<Gamepad>/buttonEast", "1", "Rocket", 0, 0}, ControlCase{"<Keyboard>/e", "1", "RollRight", 0, 0},
        ControlCase{"<Gamepad>/rightShoulder", "1", "RollRight", 0, 0},
        ControlCase{"<Keyboard>/q", "1", "RollLeft", 0, 0},
        ControlCase{"<Gamepad>/leftShoulder", "1", "RollLeft", 0, 0},
        ControlCase{"<Gamepad>/rightStick", "-1,0", "Look", -1.0f, 0.0f},
        ControlCase{"<Keyboard>/h", "1", "Jump", 0, 0}, ControlCase{"<Gamepad>/buttonSouth", "1", "Jump", 0, 0},
        ControlCase{"<Keyboard>/g", "1", "Smash", 0, 0}, ControlCase{"<Gamepad>/buttonWest", "1", "Smash", 0, 0},
        ControlCase{"<Keyboard>/f", "1", "RocketImpulse", 0, 0},
        ControlCase{"<Gamepad>/buttonNorth", "1", "RocketImpulse", 0, 0}),
    [](const auto& info) { return std::string(info.param.action) + "_" + std::to_string(info.index); });

TEST(CarInputMap, MissingActionIsReportedAndReadsNothing) {
    std::string text = ReadFile(CarInputMap::DefaultAssetPath());
    // Renaming the action leaves its bindings pointing at nothing.
    const std::size_t at = text.find("\"name\": \"Jump\"");
    ASSERT_NE(at, std::string::npos);
    // 14 is the length of "name": "Jump" with its quotes, colon and space, so exactly that text is
    // replaced.
    text.replace(at, 14, "\"name\": \"Hop\"");
    const std::string path = WriteFile("NoJump.inputactions", text);

    LogCapture log;
    World world;
    auto& input = world.AddSystem<InputSystem>();
    CarInputMap map(path);
    EXPECT_EQ(log.Count(path + ": the map \"CarMain\" has no action \"Jump\""), 1);
    map.Enable();
    // H would be the jump and N is the throttle. Both are held in the same frame, so the missing
    // action is shown to stay silent while its neighbour works.
    input.SetControl("<Keyboard>/h", 1.0f);
    input.SetControl("<Keyboard>/n", 1.0f);
    world.Frame(0.02f);
    EXPECT_FALSE(map.Jump().triggered());
    EXPECT_TRUE(map.Throttle().triggered()) << "the other actions still work";
}

// A player who breaks or deletes the asset still drives: the shipped
// bindings are built in, and the error says which file failed and why.
TEST(CarInputMap, BrokenOrMissingAssetFallsBackToTheShippedBindings) {
    // The text ends inside the maps array, so it cannot be parsed.
    const std::string broken = WriteFile("Broken.inputactions", "{\"name\": \"CarInputMap\", \"maps\": [");
    // No test here writes this name; the case depends on the file not existing.
    const std::string missing = std::string(BF_TEST_BINARY_DIR) + "/Missing.inputactions";
    const std::string folder = std::string(BF_TEST_BINARY_DIR);
    for (const auto& [path, fault] : {std::pair{broken, "not valid JSON"}, std::pair{missing, "it does not exist"},
                                      std::pair{folder, "it is a folder"}}) {
        SCOPED_TRACE(path);
        LogCapture log;
        World world;
        auto& input = world.AddSystem<InputSystem>();
        CarInputMap map(path);
        // Built only to show that a second reader of the same path adds no second report.
        CarInputMap second(path);
        ASSERT_EQ(log.entries().size(), 1u) << "reported once, not once per reader";
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.entries()[0].message,
                  "The car's input could not be read: " + path + ": " + fault + "; the built-in bindings are used");
        ASSERT_NE(map.asset(), nullptr);
        // The fallback has to be a full set of actions, not an empty map that merely avoids a
        // crash.
        EXPECT_EQ(map.actions().size(), 10u);
        map.Enable();
        input.SetControl("<Keyboard>/n", 1.0f);
        input.SetControl("<Gamepad>/leftStick", eng::Vector2{0.0f, 1.0f});
        world.Frame(0.02f);
        EXPECT_TRUE(map.Throttle().IsInProgress());
        EXPECT_FLOAT_EQ(map.PitchAndYaw().ReadValue<eng::Vector2>().y, 1.0f);
    }
}

// A rebinding made while the car drives (the pause overlay's controls
// page, the controls card's preset) counts at once, without the car being
// enabled again.
TEST(CarInputMap, ARebindingWhileEnabledCountsAtOnce) {
    World world;
    auto& input = world.AddSystem<InputSystem>();
    CarInputMap map;
    map.Enable();
    std::string throttleKey;
    // Rebind takes a binding's identifier, and Throttle has a gamepad binding too, so the keyboard
    // one is picked out by its path.
    for (const InputBinding& b : map.Throttle().bindings())
        if (b.path == "<Keyboard>/n") throttleKey = b.id;
    ASSERT_TRUE(input.bindingOverrides().Rebind(*map.asset(), throttleKey, "<Keyboard>/k"));
    input.SetControl("<Keyboard>/k", 1.0f);
    world.Frame(0.02f);
    EXPECT_TRUE(map.Throttle().IsInProgress());
}

TEST(CarInputMap, DisposeLeavesActionsThatReadNothing) {
    World world;
    auto& input = world.AddSystem<InputSystem>();
    CarInputMap map;
    map.Enable();
    input.SetControl("<Keyboard>/n", 1.0f);
    world.Frame(0.02f);
    EXPECT_TRUE(map.Throttle().IsInProgress());
    // N is still held and no frame runs afterwards, so the change in the reading comes from
    // Dispose alone. Throttle() can still be called although the asset is gone.
    map.Dispose();
    EXPECT_EQ(map.asset(), nullptr);
    EXPECT_FALSE(map.Throttle().IsInProgress());
}

// A rebinding file edited by hand may give the car a key the game reads
// itself (F1 toggles the controls card, Tab the telemetry...). The car does
// not take it, as the controls page would not, and keeps its own key; the
// rebindings beside it count. The same whether the file was read before
// the car's bindings were (as the program does) or after.
TEST(CarInputMap, ARebindingToAKeyTheGameKeepsIsRefused) {
    std::string throttle, jump, brake;
    {
        // This world and map serve only to look up identifiers and end with the block, before the
        // loop builds its own. Bindings can be read without enabling the map.
        World ids;
        CarInputMap map;
        for (InputAction* action : map.actions())
            for (const InputBinding& b : action->bindings()) {
                if (b.path == "<Keyboard>/n") throttle = b.id;
                if (b.path == "<Keyboard>/h") jump = b.id;
                if (b.path == "<Keyboard>/v") brake = b.id;
            }
    }
    // Two entries ask for reserved keys, F1 and Tab, and the third asks for K, which is free. The
    // Jump entry is also marked as added, so both kinds of entry are covered.
    const std::string file =
        WriteFile("reserved-overrides.json",
                  R"({"bindings":[{"action":"CarMain/Throttle","id":")" + throttle + R"(","path":"<Keyboard>/F1"},)" +
                      R"({"action":"CarMain/Jump","id":")" + jump + R"(","path":"<Keyboard>/tab","added":true},)" +
                      R"({"action":"CarMain/Brake","id":")" + brake + R"(","path":"<Keyboard>/k"}]})");
    for (const bool fileFirst : {true, false}) {
        SCOPED_TRACE(fileFirst ? "file read first" : "file read after the car's bindings");
        World world;
        auto& input = world.AddSystem<InputSystem>();
        // Stands ahead of both possible places for Load, so the refusals are captured in either
        // order.
        LogCapture log;
        if (fileFirst) input.bindingOverrides().Load(file);
        CarInputMap map;
        map.Enable();
        if (!fileFirst) input.bindingOverrides().Load(file);
        // One report each for F1 and Tab; the Brake entry must not cause one.
        EXPECT_EQ(log.CountContaining("which the game keeps for itself; that rebinding is ignored"), 2);
        struct Press {
            const char* control;
            InputAction& action;
            bool answers;
        };
        // Each refused key is paired with the original key of the same action, which must still
        // answer. Brake answers to its new key.
        const Press presses[] = {{"<Keyboard>/f1", map.Throttle(), false},
                                 {"<Keyboard>/n", map.Throttle(), true},
                                 {"<Keyboard>/tab", map.Jump(), false},
                                 {"<Keyboard>/h", map.Jump(), true},
                                 {"<Keyboard>/k", map.Brake(), true}};
        for (const Press& p : presses) {
            SCOPED_TRACE(p.control);
            input.SetControl(p.control, 1.0f);
            world.Frame(0.02f);
            EXPECT_EQ(p.action.IsInProgress(), p.answers);
            // Releases the key and runs a frame, so the next row is judged by its own key and not
            // by one still held.
            input.SetControl(p.control, 0.0f);
            world.Frame(0.02f);
        }
        // Changes made through calls meet the same refusal as those from a file, and report it by
        // returning false. They come after the count above, so they cannot affect it.
        EXPECT_FALSE(input.bindingOverrides().Rebind(*map.asset(), brake, "<Keyboard>/space"));
        EXPECT_FALSE(input.bindingOverrides().Add(*map.asset(), jump, "<Keyboard>/escape"));
    }
}
