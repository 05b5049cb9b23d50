/*
 * Tests how the processors and interactions named on a binding change what its action reports. An
 * asset with one action and one binding is put together as JSON around the list under test, and a
 * world is run frame by frame with the stick or key set beforehand. Processor cases compare the
 * vector that goes in with the one read back; interaction cases record in which frames a held
 * button counts as performed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputProcessor.h"
#include "engine/input/InputSystem.h"

using namespace eng;

namespace {

struct ProcessorCase {
    const char* list;
    Vector2 in;
    Vector2 out;
};

class Processors : public ::testing::TestWithParam<ProcessorCase> {};

// An asset with one action whose binding carries the processors or the
// interactions under test, driven through the input system frame by frame.
struct ActionWorld {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    std::unique_ptr<InputActionAsset> asset;
    InputAction* action = nullptr;

    // member is the JSON key the list goes under, processors or interactions, and value is the
    // list itself; both are pasted in unescaped.
    ActionWorld(const std::string& type, const std::string& path, const std::string& member, const std::string& value) {
        const std::string text = R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": ")" + type +
                                 R"("}], "bindings": [{"path": ")" + path + R"(", "action": "A", ")" + member +
                                 R"(": ")" + value + R"("}]}]})";
        std::string error;
        asset = InputActionAsset::FromJson(text, "t", error);
        EXPECT_TRUE(asset) << error;
        action = asset->FindAction("A");
        asset->Enable();
    }
    void Frame(float dt = 0.02f) { world.Frame(dt); }
};

}  // namespace

TEST_P(Processors, ShapeTheBindingsValue) {
    const ProcessorCase& c = GetParam();
    ActionWorld w("Value", "<Gamepad>/leftStick", "processors", c.list);
    w.input.live().gamepads.emplace_back().leftStick = c.in;
    w.Frame();
    const Vector2 v = w.action->ReadValue<Vector2>();
    EXPECT_NEAR(v.x, c.out.x, 1e-4f) << c.list;
    EXPECT_NEAR(v.y, c.out.y, 1e-4f) << c.list;
}

INSTANTIATE_TEST_SUITE_P(
    InputProcessor, Processors,
    ::testing::Values(ProcessorCase{"stickDeadzone(min=0.2,max=0.8)", {0.0f, 0.15f}, {0.0f, 0.0f}},
                      ProcessorCase{"stickDeadzone(min=0.2,max=0.8)", {0.0f, 0.5f}, {0.0f, 0.5f}},
                      ProcessorCase{"stickDeadzone", {0.95f, 0.0f}, {1.0f, 0.0f}},
                      ProcessorCase{"axisDeadzone(min=0.3)", {0.2f, -0.6f}, {0.0f, -0.48f}},
                      ProcessorCase{"invertVector2(invertX=false)", {0.5f, 0.5f}, {0.5f, -0.5f}},
                      ProcessorCase{"invert", {0.5f, -0.25f}, {-0.5f, 0.25f}},
                      ProcessorCase{"scaleVector2(x=2,y=0.5)", {0.25f, 0.5f}, {0.5f, 0.25f}},
                      ProcessorCase{"normalizeVector2", {0.3f, 0.4f}, {0.6f, 0.8f}},
                      ProcessorCase{"scale(factor=3);clamp(min=-1,max=1)", {0.5f, 0.2f}, {1.0f, 0.6f}},
                      ProcessorCase{"normalize(min=-1,max=1,zero=0)", {-0.5f, 0.0f}, {-0.5f, 0.0f}},
                      ProcessorCase{"normalize(min=0.5,max=1)", {0.75f, 0.0f}, {0.5f, 0.0f}}));

TEST(InputProcessor, AnUnsupportedOneIsIgnoredAndWarnedAboutOncePerRun) {
    LogCapture log;
    // Each round builds a new world and asset while the log capture spans all three, so a single
    // warning shows that the record of what was reported outlives the asset. The name wobble has
    // to stay peculiar to this test for the count to hold.
    for (int i = 0; i < 3; ++i) {
        ActionWorld w("Value", "<Gamepad>/leftStick", "processors", "wobble(amount=2);scale(factor=2)");
        w.input.live().gamepads.emplace_back().leftStick = {0.25f, 0.0f};
        w.Frame();
        EXPECT_FLOAT_EQ(w.action->ReadValue<Vector2>().x, 0.5f) << "the known processors still apply";
    }
    EXPECT_EQ(log.CountContaining("the processor \"wobble\" is not supported"), 1);
}

TEST(InputAsset, AnActionWithoutATypeIsAValueActionWithAWarning) {
    LogCapture log;
    std::string error;
    auto asset = InputActionAsset::FromJson(R"({"maps": [{"name": "M", "actions": [{"name": "Look"}]}]})",
                                            "untyped.inputactions", error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->FindAction("Look")->type(), InputAction::Type::Value);
    EXPECT_EQ(log.CountContaining("untyped.inputactions: map \"M\", action 1 (\"Look\") has no type"), 1);
}

// One button held for a number of 20 ms frames, then released: in which
// frames is the action performed, and is it in progress while held?
struct InteractionCase {
    const char* interactions;
    int framesHeld;
    std::vector<int> performedInFrames;  // frame 0 is the press, framesHeld the release
    bool inProgressWhileHeld;
};

class Interactions : public ::testing::TestWithParam<InteractionCase> {};

TEST_P(Interactions, DecideWhenAButtonIsPerformed) {
    const InteractionCase& c = GetParam();
    ActionWorld w("Button", "<Keyboard>/space", "interactions", c.interactions);
    // An idle frame comes first, so that frame 0 is a change from released to pressed.
    w.Frame();
    std::vector<int> performed;
    bool inProgress = true;
    // Runs one frame past the release, to catch an action that is performed again afterwards.
    for (int frame = 0; frame <= c.framesHeld + 1; ++frame) {
        w.input.SetControl("<Keyboard>/space", frame < c.framesHeld ? 1.0f : 0.0f);
        w.Frame();
        if (w.action->WasPerformedThisFrame()) performed.push_back(frame);
        // Looked at in frame 1 alone, so a case has to hold the button for at least two frames.
        if (frame == 1 && !w.action->IsInProgress()) inProgress = false;
        EXPECT_EQ(w.action->IsPressed(), frame < c.framesHeld) << "the raw press is unaffected";
    }
    EXPECT_EQ(performed, c.performedInFrames) << c.interactions;
    EXPECT_EQ(inProgress, c.inProgressWhileHeld) << c.interactions;
}

// Frames last 0.02 s, so a hold of 0.1 s is performed in frame 5 and one of 0.04 s in frame 2. A
// tap is performed on release if that comes soon enough: five frames are 0.1 s, within the default
// limit but beyond 0.05 s. The plain hold stays unperformed because ten frames, 0.2 s, are shorter
// than its default duration.
INSTANTIATE_TEST_SUITE_P(InputInteraction, Interactions,
                         ::testing::Values(InteractionCase{"press", 5, {0}, true},
                                           InteractionCase{"press(behavior=1)", 5, {5}, true},
                                           InteractionCase{"press(behavior=2)", 5, {0, 5}, true},
                                           InteractionCase{"hold(duration=0.1)", 10, {5}, true},
                                           InteractionCase{"hold", 10, {}, true}, InteractionCase{"tap", 5, {5}, true},
                                           InteractionCase{"tap(duration=0.05)", 5, {}, true},
                                           InteractionCase{"multiTap;hold(duration=0.04)", 3, {2}, true}));
