/*
 * Puts a player's own key bindings over the car's input asset and checks which controls the
 * actions then answer to. Overrides are matched to bindings by id; they are loaded from a file or
 * edited in memory, saved, loaded again into a fresh object and applied to the asset. Holding
 * controls for one frame then shows the effect. Load comes before Save, since it is the call that
 * names the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputBindingOverrides.h"
#include "engine/input/InputSystem.h"

using namespace eng;

namespace {

const std::string kAssetPath = std::string(BF_SOURCE_DIR) + "/assets/input/CarInputMap.inputactions";

// Read as binary, so that two readings can be compared byte for byte; a file that does not open
// gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped asset, driven by the input system.
struct CarControls {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    std::unique_ptr<InputActionAsset> asset = Load();
    // The process id keeps test processes that run side by side out of each other's folder. Within
    // one process the name is the same each time, so one CarControls has to be gone, folder
    // included, before the next is built.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bf-overrides-" + std::to_string(::getpid()));

    CarControls() { std::filesystem::create_directories(dir); }
    ~CarControls() { std::filesystem::remove_all(dir); }

    static std::unique_ptr<InputActionAsset> Load() {
        std::string error;
        auto a = InputActionAsset::Load(kAssetPath, error);
        EXPECT_TRUE(a) << error;
        return a;
    }
    // The id of the binding of `action` whose asset path is `path`.
    std::string Id(const char* action, const char* path) {
        for (const InputBinding& b : asset->FindAction(action)->bindings())
            if (b.path == path) return b.id;
        ADD_FAILURE() << action << " has no binding " << path;
        return {};
    }
    std::string File() const { return (dir / "input-overrides.json").string(); }
    // The temporary stream is closed at the end of the statement, so the text is written out
    // before a following Load reads it.
    void Write(const std::string& text) const { std::ofstream(File()) << text; }
    // One frame with only these controls held.
    void Hold(std::initializer_list<const char*> paths) {
        // SetControl sets one control, so without this reset the keys of the previous Hold would
        // still be down.
        input.live() = InputState{};
        for (const char* p : paths) input.SetControl(p, 1.0f);
        world.Frame(0.02f);
    }
};

// The strings are pasted in unescaped, so they must hold no quotes or backslashes.
std::string Entry(const std::string& action, const std::string& id, const std::string& path) {
    return R"({"action":")" + action + R"(","id":")" + id + R"(","path":")" + path + R"("})";
}

}  // namespace

TEST(InputBindingOverrides, TheFileIsPutOverTheAssetBindingByBinding) {
    CarControls c;
    // Three entries can be used: a key, a pad button and one part of a composite. The other two,
    // an id that no binding has and a control that does not exist, must be warned about without
    // spoiling the rest.
    c.Write(R"({"bindings":[)" + Entry("CarMain/Throttle", c.Id("Throttle", "<Keyboard>/n"), "<Keyboard>/w") + "," +
            Entry("CarMain/Jump", c.Id("Jump", "<Gamepad>/buttonSouth"), "<Gamepad>/rightStickPress") + "," +
            Entry("CarMain/PitchAndYaw", c.Id("PitchAndYaw", "<Keyboard>/w"), "<Keyboard>/upArrow") + "," +
            Entry("CarMain/Brake", "no-such-id", "<Keyboard>/x") + "," +
            Entry("CarMain/Brake", c.Id("Brake", "<Keyboard>/v"), "<Keyboard>/noSuchKey") + "]}");
    LogCapture log;
    InputBindingOverrides overrides;
    ASSERT_TRUE(overrides.Load(c.File()));
    c.asset->ApplyOverrides(overrides);
    c.asset->Enable();
    EXPECT_EQ(log.CountContaining("no binding has the id \"no-such-id\"; its override is ignored"), 1);
    EXPECT_EQ(log.CountContaining("names the unknown control \"<Keyboard>/noSuchKey\""), 1);

    InputAction& throttle = *c.asset->FindAction("Throttle");
    InputAction& jump = *c.asset->FindAction("Jump");
    InputAction& steer = *c.asset->FindAction("PitchAndYaw");
    InputAction& brake = *c.asset->FindAction("Brake");
    c.Hold({"<Keyboard>/w"});
    EXPECT_TRUE(throttle.IsPressed()) << "keyboard rebound";
    EXPECT_EQ(steer.ReadValue<Vector2>(), Vector2()) << "W no longer steers: its part moved";
    c.Hold({"<Keyboard>/n"});
    EXPECT_FALSE(throttle.IsPressed());
    c.Hold({"<Keyboard>/upArrow", "<Keyboard>/d"});
    // Up and right together make (1, 1), which the composite scales to length 1: 1 / sqrt(2) is
    // about 0.7071 on each axis.
    EXPECT_NEAR(steer.ReadValue<Vector2>().y, 0.7071f, 1e-4f) << "one composite part rebound, the others kept";
    EXPECT_NEAR(steer.ReadValue<Vector2>().x, 0.7071f, 1e-4f);
    c.Hold({"<Gamepad>/rightStickPress"});
    EXPECT_TRUE(jump.IsPressed()) << "pad rebound";
    c.Hold({"<Gamepad>/buttonSouth"});
    EXPECT_FALSE(jump.IsPressed());
    c.Hold({"<Keyboard>/v"});
    EXPECT_TRUE(brake.IsPressed()) << "an override naming no control leaves the binding as it was";

    std::string error;
    ASSERT_TRUE(overrides.Save(error)) << error;
    InputBindingOverrides again;
    ASSERT_TRUE(again.Load(c.File()));
    EXPECT_EQ(again.entries().size(), 5u) << "entries this asset cannot use are kept for the player";
}

TEST(InputBindingOverrides, RebindingToATakenControlSwapsTheTwoAndResetsGoBack) {
    CarControls c;
    const std::string asset = ReadAll(kAssetPath);
    InputBindingOverrides overrides;
    // No file has been written yet, and that still counts as success. The call is needed all the
    // same: Save takes no path and writes to the one given here.
    ASSERT_TRUE(overrides.Load(c.File()));
    const std::string throttle = c.Id("Throttle", "<Keyboard>/n");
    const std::string brake = c.Id("Brake", "<Keyboard>/v");

    // The capital V still finds the brake's v, because control paths are compared without regard
    // to case.
    const auto conflict = overrides.FindConflict(*c.asset, throttle, "<Keyboard>/V");
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->id, brake);
    EXPECT_EQ(conflict->action, "CarMain/Brake");
    std::optional<InputBindingOverrides::Conflict> swapped;
    // The throttle moves from N to V, and the brake, which had V, is given N in exchange, so
    // neither is left without a key.
    ASSERT_TRUE(overrides.Rebind(*c.asset, throttle, "<Keyboard>/v", &swapped));
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->id, brake);
    EXPECT_EQ(overrides.EffectivePath(*c.asset, throttle), "<Keyboard>/v");
    EXPECT_EQ(overrides.EffectivePath(*c.asset, brake), "<Keyboard>/n");
    EXPECT_FALSE(overrides.Rebind(*c.asset, throttle, "<Keyboard>/noSuchKey"));
    EXPECT_FALSE(overrides.Rebind(*c.asset, "no-such-id", "<Keyboard>/x"));

    std::string error;
    ASSERT_TRUE(overrides.Save(error)) << error;
    InputBindingOverrides stored;
    ASSERT_TRUE(stored.Load(c.File()));
    c.asset->ApplyOverrides(stored);
    c.asset->Enable();
    c.Hold({"<Keyboard>/v"});
    EXPECT_TRUE(c.asset->FindAction("Throttle")->IsPressed());
    EXPECT_FALSE(c.asset->FindAction("Brake")->IsPressed());

    // A reset does not swap back: the brake returns to V while the throttle stays there, so the
    // two share the key until ResetAll.
    overrides.Reset(brake);
    EXPECT_EQ(overrides.EffectivePath(*c.asset, brake), "<Keyboard>/v");
    EXPECT_EQ(overrides.EffectivePath(*c.asset, throttle), "<Keyboard>/v") << "reset one leaves the other";
    overrides.ResetAll();
    EXPECT_TRUE(overrides.entries().empty());
    EXPECT_EQ(ReadAll(kAssetPath), asset) << "the asset is never written";
}

// An added control works beside the binding's own path and survives the
// file; a composite's part takes one too, the composite itself none. Binding a row to a key anew drops what was
// added to it, and takes the key from a binding that had it added.
TEST(InputBindingOverrides, AnAddedControlAnswersBesideTheBindingsOwnUntilItsKeyMoves) {
    CarControls c;
    const std::string throttle = c.Id("Throttle", "<Keyboard>/n");
    const std::string jump = c.Id("Jump", "<Keyboard>/h");
    const std::string pitchUp = c.Id("PitchAndYaw", "<Keyboard>/w");
    InputBindingOverrides overrides;
    ASSERT_TRUE(overrides.Load(c.File()));
    ASSERT_TRUE(overrides.Add(*c.asset, throttle, "<Keyboard>/upArrow"));
    // A control the binding already answers to is accepted without a second entry, so the list
    // checked below holds just the first spelling.
    EXPECT_TRUE(overrides.Add(*c.asset, throttle, "<Keyboard>/UPARROW")) << "already there: nothing more";
    EXPECT_TRUE(overrides.Add(*c.asset, throttle, "<Keyboard>/n")) << "its own path: nothing more";
    EXPECT_FALSE(overrides.Add(*c.asset, c.Id("PitchAndYaw", "2DVector"), "<Keyboard>/i")) << "a composite itself";
    EXPECT_FALSE(overrides.Add(*c.asset, throttle, "<Keyboard>/noSuchKey"));
    EXPECT_FALSE(overrides.Add(*c.asset, "no-such-id", "<Keyboard>/x"));
    EXPECT_EQ(overrides.AddedPaths(throttle), std::vector<std::string>{"<Keyboard>/upArrow"});
    EXPECT_EQ(overrides.EffectivePath(*c.asset, throttle), "<Keyboard>/n");

    std::string error;
    ASSERT_TRUE(overrides.Save(error)) << error;
    EXPECT_NE(ReadAll(c.File()).find("\"added\": true"), std::string::npos) << ReadAll(c.File());
    // A file may add to a composite's part: the part answers to both.
    c.Write(ReadAll(c.File()).replace(
        ReadAll(c.File()).rfind(']'), 1,
        ",{\"action\":\"CarMain/PitchAndYaw\",\"id\":\"" + pitchUp + "\",\"path\":\"<Keyboard>/i\",\"added\":true}]"));
    InputBindingOverrides stored;
    ASSERT_TRUE(stored.Load(c.File()));
    LogCapture log;
    c.asset->ApplyOverrides(stored);
    c.asset->Enable();
    EXPECT_EQ(log.CountContaining("ignored"), 0);
    for (const char* key : {"<Keyboard>/n", "<Keyboard>/upArrow"}) {
        c.Hold({key});
        EXPECT_TRUE(c.asset->FindAction("Throttle")->IsPressed()) << key;
    }
    c.Hold({"<Keyboard>/i"});
    EXPECT_EQ(c.asset->FindAction("PitchAndYaw")->ReadValue<Vector2>(), Vector2(0.0f, 1.0f));

    // Up arrow was an addition to the throttle and not its own path, so this rebind removes it
    // from the throttle's list.
    ASSERT_TRUE(overrides.Rebind(*c.asset, jump, "<Keyboard>/upArrow"));
    EXPECT_TRUE(overrides.AddedPaths(throttle).empty()) << "the key moved to the jump";
    ASSERT_TRUE(overrides.Add(*c.asset, throttle, "<Keyboard>/w"));
    ASSERT_TRUE(overrides.Rebind(*c.asset, throttle, "<Keyboard>/k"));
    EXPECT_TRUE(overrides.AddedPaths(throttle).empty()) << "a row bound anew answers to its one key";
    ASSERT_TRUE(overrides.Add(*c.asset, throttle, "<Keyboard>/w"));
    // By now the throttle's own path is K and W has been added to it; the reset undoes both.
    overrides.Reset(throttle);
    EXPECT_TRUE(overrides.AddedPaths(throttle).empty());
    EXPECT_EQ(overrides.EffectivePath(*c.asset, throttle), "<Keyboard>/n");
}

TEST(InputBindingOverrides, AFileThatCannotBeUsedIsKeptAsideAndTheAssetBindingsStay) {
    CarControls c;
    // The key is present but holds an object where a list is expected, and that is enough to
    // refuse the whole file.
    c.Write(R"({"bindings": {"id": "x"}})");
    LogCapture log;
    InputBindingOverrides overrides;
    EXPECT_FALSE(overrides.Load(c.File()));
    EXPECT_TRUE(overrides.entries().empty());
    EXPECT_EQ(log.CountContaining("cannot be used (it has no \"bindings\" list)"), 1);
    EXPECT_FALSE(std::filesystem::exists(c.File()));
    int kept = 0;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test; what follows the dash is left open.
    for (const auto& f : std::filesystem::directory_iterator(c.dir))
        if (f.path().filename().string().rfind("input-overrides.json.corrupt-", 0) == 0) ++kept;
    EXPECT_EQ(kept, 1);
}
