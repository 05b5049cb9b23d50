/*
 * Steps a world by hand to check how a RebindingPage changes, swaps, resets and stores control
 * bindings. The fixture gives the input system an override file in a test folder, puts the page on
 * a game object and runs one frame. A test then finds a row by label and device, selects it, taps
 * a control and reads the result from the row's text, the page's message or the file on disk. The
 * page and the car's input both work on the world's input system, so a rebinding made on one shows
 * in the other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/action/RebindingPage.h"
#include "game/startup/EscapeSceneLoad.h"
#include "game/startup/NewSceneLoad.h"
#include "game/vehicle/CarInputMap.h"
#include "tests/support/TestFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RebindingPageTest : public ::testing::Test {
protected:
    // Declaration order matters here: the file path is built from the folder, the input system
    // lives in the world, and members are destroyed in reverse, so the world goes before the
    // folder does.
    TestFolder folder{"bf-rebinding"};
    std::string file = (folder.path() / "input-overrides.json").string();
    eng::World world;
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    RebindingPage* page = nullptr;

    void SetUp() override {
        input.bindingOverrides().Load(file);
        page = &world.CreateGameObject("Controls Page").AddComponent<RebindingPage>();
        world.Frame(kFrame);
    }
    // Labels such as "Drive" and "Jump" occur once per device, so the device flag is part of the
    // lookup. A missing row records a failure but still returns 0, so the test carries on with the
    // first row.
    std::size_t Row(const std::string& label, bool keyboard) const {
        for (std::size_t i = 0; i < page->rows().size(); ++i)
            if (page->rows()[i].label == label && page->rows()[i].keyboard == keyboard) return i;
        ADD_FAILURE() << "no row " << label;
        return 0;
    }
    // Press and release each get a frame of their own. Set back to back without one, the release
    // would overwrite the press before a frame had seen it.
    void Tap(const char* control) {
        input.SetControl(control, 1.0f);
        world.Frame(kFrame);
        input.SetControl(control, 0.0f);
        world.Frame(kFrame);
    }
    // Reads from disk rather than from the page, to show that a change has been written. A file
    // that can't be opened gives an empty text.
    std::string FileText() const {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

// Every action appears, the steering composite part by part on both
// devices, with the controls as the asset loads them.
TEST_F(RebindingPageTest, ListsEveryActionWithItsLoadedControls) {
    const char* expected[] = {"Drive: N", "Brake, reverse: V", "Steer up: W",       "Steer right: D", "Jump: H",
                              "Smash: G", "Rocket: B",         "Rocket impulse: F", "Roll left: Q",   "Roll right: E"};
    for (const char* line : expected) {
        bool found = false;
        for (std::size_t i = 0; i < page->rows().size(); ++i) found = found || page->RowText(i) == line;
        EXPECT_TRUE(found) << line;
    }
    EXPECT_EQ(page->RowText(Row("Look around", false)), "Look around: Right stick");
}

// Select, press: the key is the action's and is in the file at once.
// Pressing another action's key swaps the two; Escape leaves all as it
// was; reset brings one binding, or all, back to the asset's.
TEST_F(RebindingPageTest, SelectPressSwapCancelAndReset) {
    // The indices are looked up once and used throughout, which relies on a rebinding leaving the
    // order of the rows alone.
    const std::size_t drive = Row("Drive", true), jump = Row("Jump", true);
    page->Select(drive);
    world.Frame(kFrame);
    Tap("<Keyboard>/k");
    EXPECT_EQ(page->RowText(drive), "Drive: K");
    EXPECT_FALSE(page->listening());
    EXPECT_NE(FileText().find("\"<Keyboard>/k\""), std::string::npos) << FileText();

    page->Select(drive);
    // Drive holds K from the step before and H belongs to Jump. Drive therefore takes H, Jump
    // receives K, and the message names the key that Jump got.
    Tap("<Keyboard>/h");
    EXPECT_EQ(page->RowText(drive), "Drive: H");
    EXPECT_EQ(page->RowText(jump), "Jump: K") << "the conflict is resolved by swapping";
    EXPECT_NE(page->message().find("takes K"), std::string::npos) << page->message();

    page->Select(jump);
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(page->RowText(jump), "Jump: K");
    Tap("<Keyboard>/m");
    EXPECT_EQ(page->RowText(jump), "Jump: K") << "a key after the cancel binds nothing";

    page->Reset(jump);
    EXPECT_EQ(page->RowText(jump), "Jump: H");
    page->ResetAll();
    EXPECT_EQ(page->RowText(drive), "Drive: W / Up arrow") << "the default is the desktop layout";
    EXPECT_EQ(page->RowText(jump), "Jump: H");
    // The default and the classic preset differ: the reset has just put Drive on W and Up arrow,
    // while the preset brings back the N it was loaded with.
    page->ApplyClassicPreset();
    EXPECT_EQ(page->RowText(drive), "Drive: N");
    EXPECT_EQ(page->RowText(Row("Steer left", true)), "Steer left: A");
    // A missing file would pass this check too, so the next one, for the "bindings" member, shows
    // that the file is there.
    EXPECT_EQ(FileText().find("<Keyboard>/"), std::string::npos) << FileText();
    EXPECT_NE(FileText().find("\"bindings\""), std::string::npos) << "kept as a file: the player chose it";
}

// A pad row takes a pad button (a key does nothing there), a composite
// part rebinds alone, and the preset puts drive and brake on W and S and
// on the arrows, which also pitch in the air.
TEST_F(RebindingPageTest, PadRowsCompositePartsAndTheDesktopPreset) {
    const std::size_t padDrive = Row("Drive", false), padJump = Row("Jump", false);
    page->Select(padDrive);
    Tap("<Keyboard>/k");
    EXPECT_TRUE(page->listening()) << "a key is no pad control";
    // The page is still listening after the ignored key, so no second Select is needed. South
    // shows as "A"; it was Jump's, so Jump gets Drive's right trigger in exchange.
    Tap("<Gamepad>/buttonSouth");
    EXPECT_EQ(page->RowText(padDrive), "Drive: A");
    EXPECT_EQ(page->RowText(padJump), "Jump: Right trigger");

    const std::size_t left = Row("Steer left", true);
    page->Select(left);
    Tap("<Keyboard>/j");
    EXPECT_EQ(page->RowText(left), "Steer left: J");
    EXPECT_EQ(page->RowText(Row("Steer right", true)), "Steer right: D");

    // Steer up and down end on the arrows alone, as W and S now drive and brake, while left and
    // right get their arrow beside the key they have.
    page->ApplyDesktopPreset();
    EXPECT_EQ(page->RowText(Row("Drive", true)), "Drive: W / Up arrow");
    EXPECT_EQ(page->RowText(Row("Brake, reverse", true)), "Brake, reverse: S / Down arrow");
    EXPECT_EQ(page->RowText(Row("Steer up", true)), "Steer up: Up arrow");
    EXPECT_EQ(page->RowText(Row("Steer down", true)), "Steer down: Down arrow");
    EXPECT_EQ(page->RowText(left), "Steer left: J / Left arrow") << "the player's own key stays beside the arrow";
    EXPECT_EQ(page->RowText(Row("Steer right", true)), "Steer right: D / Right arrow");

    CarInputMap car;
    car.Enable();
    struct Case {
        const char* key;
        bool drives, brakes;
        float pitch;
    };
    // W and S only drive or brake, so pitch stays 0; the arrows do that and also pitch, up giving
    // 1 and down -1.
    for (const Case c : {Case{"<Keyboard>/w", true, false, 0.0f}, Case{"<Keyboard>/upArrow", true, false, 1.0f},
                         Case{"<Keyboard>/s", false, true, 0.0f}, Case{"<Keyboard>/downArrow", false, true, -1.0f}}) {
        SCOPED_TRACE(c.key);
        input.SetControl(c.key, 1.0f);
        world.Frame(kFrame);
        EXPECT_EQ(car.Throttle().IsInProgress(), c.drives);
        EXPECT_EQ(car.Brake().IsInProgress(), c.brakes);
        EXPECT_FLOAT_EQ(car.PitchAndYaw().ReadValue<eng::Vector2>().y, c.pitch);
        // No frame follows the release: the next case's frame sees this key up and its own key
        // down together.
        input.SetControl(c.key, 0.0f);
    }

    // Up arrow sits in two rows by now, as Drive's added key and as Steer up's own. Drive just
    // loses it, and Steer up gets Jump's H.
    page->Select(Row("Jump", true));
    Tap("<Keyboard>/upArrow");
    EXPECT_EQ(page->RowText(Row("Drive", true)), "Drive: W") << "a key bound to a row leaves the row that had it added";
    EXPECT_EQ(page->RowText(Row("Steer up", true)), "Steer up: H") << "and swaps with the one that had it";
}

// In the arena Escape also leads back to the garage: the Escape that
// cancels a capture is the capture's, and only the next one goes back.
TEST_F(RebindingPageTest, TheEscapeThatCancelsACaptureDoesNotAlsoGoBack) {
    eng::GameObject& flow = world.CreateGameObject("Scene Flow");
    auto& back = flow.AddComponent<EscapeSceneLoad>();
    back.sceneLoader = &flow.AddComponent<NewSceneLoad>();
    eng::LogCapture log;
    page->Select(Row("Jump", true));
    world.Frame(kFrame);
    Tap("<Keyboard>/escape");
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(page->message(), "Unchanged");
    // The tap ran a frame for the press and one for the release, so neither may have logged the
    // way back.
    EXPECT_EQ(log.Count("Is Back Button!!"), 0) << "the cancel went back as well";

    Tap("<Keyboard>/escape");
    EXPECT_EQ(log.Count("Is Back Button!!"), 1) << "with no capture, Escape is the way back";
}
