#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

using namespace eng;

TEST(InputScript, ParsesEventsCommentsAndClicks) {
    const InputScript script = InputScript::Parse(
        "# drive a little\n"
        "\n"
        "0.50 <Keyboard>/n 1\r\n"
        "  2.10   <Gamepad>/leftStick   0.0,-1.0  \n"
        "3 click Play Button\n"
        "2.00 <Keyboard>/n 0\n",
        "drive.txt");
    EXPECT_TRUE(script.errors().empty());
    const auto& e = script.entries();
    ASSERT_EQ(e.size(), 4u);
    // Sorted by time; each keeps its line number.
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[0].control->path(), "<Keyboard>/n");
    // A single number fills x and leaves y at 0, so buttons and sticks share one value type.
    EXPECT_EQ(e[0].value, Vector2(1.0f, 0.0f));
    EXPECT_EQ(e[1].line, 6);
    EXPECT_DOUBLE_EQ(e[1].time, 2.0);
    EXPECT_EQ(e[2].value, Vector2(0.0f, -1.0f));
    EXPECT_FALSE(e[3].control);
    EXPECT_EQ(e[3].click, "Play Button");
}

TEST(InputScript, MalformedLinesAreReportedWithTheirNumberAndSkipped) {
    LogCapture log;
    const InputScript script = InputScript::Parse(
        "soon <Keyboard>/n 1\n"
        "-1 <Keyboard>/n 1\n"
        "1.0 <Keyboard>/nope 1\n"
        "1.0 <Keyboard>/n one\n"
        "1.0 <Keyboard>/n 1,\n"
        "1.0 <Keyboard>/n 1 2\n"
        "1.0 click\n"
        "1.0\n"
        "1.5 <Keyboard>/n 1\n",
        "bad.txt");
    // The errors stand in line order, one for each bad line, because a line is dropped at the
    // first thing wrong with it.
    const std::vector<std::string> expected{
        "bad.txt:1: \"soon\" is not a time in seconds; line skipped",
        "bad.txt:2: \"-1\" is not a time in seconds; line skipped",
        "bad.txt:3: unknown control \"<Keyboard>/nope\"; line skipped",
        "bad.txt:4: \"one\" is not a value (a number or x,y); line skipped",
        "bad.txt:5: \"1,\" is not a value (a number or x,y); line skipped",
        "bad.txt:6: unexpected \"2\" after the value; line skipped",
        "bad.txt:7: click names no object; line skipped",
        "bad.txt:8: no control after the time; line skipped",
    };
    EXPECT_EQ(script.errors(), expected);
    EXPECT_EQ(log.Count(expected[2]), 1) << "reported in the log as well";
    ASSERT_EQ(script.entries().size(), 1u) << "the good line still plays";
    EXPECT_EQ(script.entries()[0].line, 9);
}

struct UnplayableFile {
    std::string path;
    std::string error;
};

// A script is a regular file of bounded size: a folder, a device that never
// ends, or a file too large to be a script is refused, not played.
TEST(InputScript, OnlyRegularFilesOfBoundedSizeAreRead) {
    const std::string big = std::string(BF_TEST_BINARY_DIR) + "/big_script.txt";
    {
        // Binary mode keeps each newline at one byte, so the size is exact. The inner block closes
        // the stream, which writes out the last buffered bytes before Load looks at the file.
        std::ofstream out(big, std::ios::binary);
        const std::string line(1023, '#');
        // Each line is 1024 bytes with its newline. The limit of 4194304 bytes holds 4096 of them,
        // and the <= adds one more, so the file is 1024 bytes too large. Its lines are all
        // comments, which leaves the size as the only reason to refuse it.
        for (std::size_t i = 0; i <= InputScript::kMaxBytes / 1024; ++i) out << line << "\n";
    }
    const std::vector<UnplayableFile> cases = {
        {"/nonexistent/script.txt", "/nonexistent/script.txt: it does not exist"},
        {BF_TEST_BINARY_DIR, std::string(BF_TEST_BINARY_DIR) + ": it is a folder"},
        {"/dev/zero", "/dev/zero: it is a device"},
        {big, big + ": it is larger than 4194304 bytes"},
    };
    for (const UnplayableFile& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove(big);
}

TEST(InputScript, AHugeLineIsReportedInAFewWords) {
    const std::string huge(10 * 1024 * 1024, 'x');
    LogCapture log;
    // The text goes straight to Parse because Load would refuse a file of this size. A click name
    // of this length is an error as well, hence two errors for two lines.
    const InputScript script = InputScript::Parse("1.0 <Keyboard>/" + huge + " 1\n2.0 click " + huge + "\n", "big");
    ASSERT_EQ(script.errors().size(), 2u);
    for (const std::string& e : script.errors()) EXPECT_LT(e.size(), 200u) << e.substr(0, 200);
    for (const auto& e : log.entries()) EXPECT_LT(e.message.size(), 200u);
}

// Whatever a script writes, the game only ever sees what a real device can
// report: a stick of 3e38 would otherwise turn the car's position into NaN.
TEST(InputScript, ValuesAreKeptWithinWhatTheRealDeviceReports) {
    World world;
    auto& input = world.AddSystem<InputSystem>();
    input.PlayScript(
        InputScript::Parse("0 <Gamepad>/leftStick 3e38,3e38\n"
                           "0 <Gamepad>/rightStick/x -3e38\n"
                           "0 <Gamepad>/rightTrigger 3e38\n"
                           "0 <Gamepad>/leftTrigger -5\n"
                           "0 <Accelerometer>/acceleration/x 1e30\n"
                           "0 <Mouse>/position -1e30,1e30\n",
                           "extreme"));
    world.Frame(0.02f);
    const InputState& state = input.state();
    ASSERT_EQ(state.gamepads.size(), 1u);
    const Gamepad& pad = state.gamepads[0];
    EXPECT_NEAR(pad.leftStick.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(pad.leftStick.y, 0.7071f, 1e-4f);
    EXPECT_FLOAT_EQ(pad.rightStick.x, -1.0f);
    EXPECT_FLOAT_EQ(pad.rightTrigger, 1.0f);
    EXPECT_FLOAT_EQ(pad.leftTrigger, 0.0f);
    EXPECT_FLOAT_EQ(state.acceleration.x, 16.0f);
    EXPECT_FLOAT_EQ(state.mouse.position.x, 0.0f);
    EXPECT_FLOAT_EQ(state.mouse.position.y, 32767.0f);
}

TEST(ScriptedInput, PlaysAgainstTheGameClockAndRaisesClicks) {
    const std::string path = std::string(BF_TEST_BINARY_DIR) + "/scripted_input_test.txt";
    std::ofstream(path) << "0.50 <Keyboard>/n 1\n1.00 click PlayButton\n1.00 <Keyboard>/n 0\n"
                           "1.20 <Touchscreen>/touch0/position 100,200\n"
                           "1.20 <Accelerometer>/acceleration/x -0.5\n";
    std::string error;
    auto script = InputScript::Load(path, error);
    ASSERT_TRUE(script) << error;

    World world;
    auto& input = world.AddSystem<InputSystem>();
    std::vector<std::pair<std::string, double>> clicks;
    // The subscription comes before any frame runs, so no click can be raised unheard.
    input.clickRequested.Subscribe([&](const std::string& name) { clicks.emplace_back(name, world.clock().time); });
    input.PlayScript(std::move(*script));

    double pressedAt = -1.0, releasedAt = -1.0;
    // At 60 frames a second, 0.5 s is frame 30 and 1.0 s is frame 60. One frame is about 0.0167 s,
    // far more than the tolerance of 1e-4, so an event played a frame late fails the test.
    while (world.clock().time < 1.5) {
        world.Frame(1.0f / 60.0f);
        if (input.GetKeyDown(Key::N)) pressedAt = world.clock().time;
        if (input.GetKeyUp(Key::N)) releasedAt = world.clock().time;
    }
    // Frame times summed in floats must not push a round time a frame late.
    EXPECT_NEAR(pressedAt, 0.5, 1e-4);
    EXPECT_NEAR(releasedAt, 1.0, 1e-4);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, "PlayButton");
    EXPECT_NEAR(clicks[0].second, 1.0, 1e-4);
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.state().touchscreen.touches()[0].position, Vector2(100.0f, 200.0f));
    EXPECT_FLOAT_EQ(input.acceleration().x, -0.5f);
    EXPECT_FALSE(input.script().playing());
}

// A script that pauses the game (time scale 0) can resume it: while the
// game clock stands still the script's goes on in real time; at any other
// scale, slow motion too, it keeps to the game clock.
TEST(ScriptedInput, GoesOnInRealTimeWhileTheGameClockStandsStill) {
    World world;
    auto& input = world.AddSystem<InputSystem>();
    input.PlayScript(
        InputScript::Parse("0.50 <Keyboard>/p 1\n0.60 <Keyboard>/p 0\n"
                           "1.00 <Keyboard>/p 1\n1.10 <Keyboard>/p 0\n2.00 <Keyboard>/n 1\n",
                           "pause"));
    bool paused = false;
    double resumedAt = -1.0, pressedAt = -1.0;
    for (int frame = 0; frame < 600 && pressedAt < 0.0; ++frame) {
        world.Frame(1.0f / 60.0f);
        if (input.GetKeyDown(Key::P)) {
            paused = !paused;
            world.clock().timeScale = paused ? 0.0f : 0.5f;
            if (!paused) resumedAt = world.clock().unscaledTime;
        }
        if (input.GetKeyDown(Key::N)) pressedAt = world.clock().time;
    }
    EXPECT_NEAR(resumedAt, 1.0, 1e-3) << "half a second paused, counted in real time";
    EXPECT_NEAR(pressedAt, 1.5, 1e-3) << "after the pause, game time in slow motion, half a second behind";
}

TEST(ScriptedInput, ClickWithNothingToPressItIsReported) {
    LogCapture log;
    World world;
    auto& input = world.AddSystem<InputSystem>();
    // Nothing subscribes to clickRequested in this world, which is what brings up the message.
    input.PlayScript(InputScript::Parse("0 click PlayButton\n", "clicks"));
    world.Frame(0.02f);
    EXPECT_EQ(log.Count("click PlayButton: nothing in this run presses controls"), 1);
}

namespace {
// Writes, per physics step, whether the space key is held: "0" or "1".
struct StepReader : Component {
    std::string held;
    void FixedUpdate() override { held += InputSystem::Current()->GetKey(Key::Space) ? '1' : '0'; }
};

std::string StepsHolding(float frame, const char* script) {
    World world;
    auto& input = world.AddSystem<InputSystem>();
    input.PlayScript(InputScript::Parse(script, "steps"));
    auto& reader = world.CreateGameObject("R").AddComponent<StepReader>();
    world.Run(0.2f, frame);
    return reader.held;
}
}  // namespace

// A script event takes effect at the physics step its time falls in, the
// step from 0.04 to 0.06 s for a press at 0.05, whatever the length of the
// frames; a tap within one step still shows to that step.
TEST(ScriptedInput, EventsTakeEffectAtTheStepOfTheirTimeAtAnyFrameRate) {
    const char* script =
        "0.05 <Keyboard>/space 1\n0.09 <Keyboard>/space 0\n"
        "0.131 <Keyboard>/space 1\n0.135 <Keyboard>/space 0\n";
    //  steps ending at 0.02 0.04 0.06 0.08 0.10 0.12 0.14 0.16 0.18 0.20
    const std::string expected = "0011001000";
    for (float frame : {1.0f / 60.0f, 0.02f, 0.03f, 0.05f, 0.1f}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(StepsHolding(frame, script), expected);
    }
}
