#include <gtest/gtest.h>

#include <filesystem>

#include "ActionHudFixture.h"
#include "engine/input/InputSystem.h"
#include "game/action/ControlsCard.h"

namespace {

class ControlsCardTest : public ActionHudFixture {
protected:
    eng::InputSystem& input = world.AddSystem<eng::InputSystem>();
    ControlsCard& card() { return *world.FindFirst<ControlsCard>(); }
    void Tap(const char* control) {
        input.SetControl(control, 1.0f);
        Advance(kFrame);
        input.SetControl(control, 0.0f);
        Advance(kFrame);
    }
};

}  // namespace

// The first start shows the card with the loaded bindings' names; any key
// puts it away, and the next start remembers it was seen; F1 brings it
// back.
TEST_F(ControlsCardTest, TheFirstStartShowsTheCardUntilAnyKeyAndRemembersIt) {
    Start();
    Advance(0.5f);
    ASSERT_TRUE(card().cardShown());
    EXPECT_FLOAT_EQ(card().card->alpha(), 1.0f);
    const std::string keys = TextOf(card().keyboardColumn), pad = TextOf(card().padColumn);
    EXPECT_EQ(keys.rfind("N\nV\nW A S D\nH\n", 0), 0u) << keys;
    EXPECT_EQ(pad.rfind("Right trigger\nLeft trigger\nLeft stick / D-pad\nA\n", 0), 0u) << pad;
    EXPECT_TRUE(card().hintShown());

    Tap("<Keyboard>/k");
    Advance(0.5f);
    EXPECT_FALSE(card().cardShown());
    EXPECT_FLOAT_EQ(card().card->alpha(), 0.0f);
    EXPECT_TRUE(std::filesystem::exists(dir.file("first-run.json")));

    Start();
    Advance(0.5f);
    EXPECT_FALSE(card().cardShown()) << "seen on an earlier start";
    Tap("<Keyboard>/f1");
    EXPECT_TRUE(card().cardShown());
    Tap("<Keyboard>/f1");
    EXPECT_FALSE(card().cardShown());
}

// The hint stays until the player has held the throttle for a moment, and
// does not come back on the next start.
TEST_F(ControlsCardTest, TheHintGoesOnceThePlayerHasDriven) {
    Start();
    EXPECT_NE(TextOf(card().hintText).find("Hold N to drive"), std::string::npos) << TextOf(card().hintText);
    input.SetControl("<Keyboard>/n", 1.0f);
    Advance(0.5f);
    EXPECT_TRUE(card().hintShown());
    Advance(1.0f);
    EXPECT_FALSE(card().hintShown());
    input.SetControl("<Keyboard>/n", 0.0f);
    Start();
    EXPECT_FALSE(card().hintShown());
}

// A flag file that is not JSON counts as nothing seen.
TEST_F(ControlsCardTest, AnUnreadableFlagFileShowsTheCardAgain) {
    TempDataDir::Write(dir.file("first-run.json"), "{not json");
    Start();
    EXPECT_TRUE(card().cardShown());
}

// F2 on the card puts on the desktop layout: the card stays up and shows
// W and the up arrow to drive, S and the down arrow to brake, and the file
// holds the rebinding.
TEST_F(ControlsCardTest, TheCardOffersTheDesktopLayout) {
    input.bindingOverrides().Load(dir.file("input-overrides.json"));
    Start();
    Advance(0.5f);
    EXPECT_NE(TextOf(card().presetOffer).find("W/Up drive, S/Down brake"), std::string::npos);
    Tap("<Keyboard>/f2");
    EXPECT_TRUE(card().cardShown());
    const std::string keys = TextOf(card().keyboardColumn);
    EXPECT_EQ(keys.rfind("W / Up arrow\nS / Down arrow\n\u2191 A \u2193 D\n", 0), 0u) << keys;
    EXPECT_TRUE(std::filesystem::exists(dir.file("input-overrides.json")));
    // The hint line names the first of a control's keys, so it stays one short line.
    EXPECT_NE(TextOf(card().hintText).find("Hold W to drive"), std::string::npos) << TextOf(card().hintText);
    input.bindingOverrides().ResetAll();
}

// The hint names the controls of the device used last, and the card gives
// the handbrake, the camera, the reset and the pause their pad buttons.
TEST_F(ControlsCardTest, TheHintFollowsTheDeviceUsedLastAndThePadHasEveryControl) {
    Start();
    Advance(0.5f);
    EXPECT_NE(TextOf(card().hintText).find("Hold N to drive"), std::string::npos) << TextOf(card().hintText);
    input.live().gamepads.emplace_back();
    Tap("<Gamepad>/buttonNorth");
    EXPECT_EQ(TextOf(card().hintText), "Hold Right trigger to drive   A jumps   Start pauses");
    Tap("<Keyboard>/x");
    EXPECT_NE(TextOf(card().hintText).find("Hold N to drive"), std::string::npos) << TextOf(card().hintText);
    const std::string pad = TextOf(card().padColumn);
    EXPECT_NE(pad.find("A\nRight stick press\nLeft stick press\nStart\n-"), std::string::npos) << pad;
}
