/*
 * Feeds InputSystem hand-made SDL events, named control values and virtual SDL joysticks, then
 * checks what a game would read back. Input gathers first in live(), and World::Frame publishes it
 * as state(), so a test delivers its input, runs a frame and only then looks at keys, axes or
 * pads. Pads can reach the system through SDL's event queue or through an added event that the
 * test builds itself. Tests that use a virtual pad call OpenDevices first and skip themselves
 * where that fails. The remaining tests cover key names, the stick dead zone, the udev decision
 * and the mappings file.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/GamepadEnvironment.h"
#include "engine/input/InputSystem.h"

using namespace eng;

namespace {

// A world with just an InputSystem in it. The member order matters: input is initialised by a call
// on world, so world has to be declared first.
struct InputWorld {
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    void Frame() { world.Frame(0.02f); }
    // Polls the controllers so that changes on virtual pads become SDL events, then hands over
    // events until the queue is empty. It runs no frame, so live() may change here while state()
    // waits for Frame().
    void Pump() {
        SDL_GameControllerUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.HandleEvent(e);
    }
};

// Builds a key event from a scancode, the key's physical position. The character code in
// keysym.sym is not set, so the tests that use this show that keys are recognised by scancode
// alone.
SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

}  // namespace

TEST(InputSystem, KeyboardEventsBecomeNamedKeys) {
    InputWorld w;
    // A keyboard counts as present only once it has been heard from: false here, true after the
    // first key events and a frame.
    EXPECT_FALSE(w.input.state().keyboard.present);
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_LEFT, true));
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_RETURN, true));
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_LSHIFT, true));
    w.Frame();
    EXPECT_TRUE(w.input.state().keyboard.present);
    EXPECT_TRUE(w.input.GetKeyDown(Key::LeftArrow));
    EXPECT_TRUE(w.input.GetKey(Key::Enter));
    EXPECT_TRUE(w.input.GetKey(Key::LeftShift));
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_LEFT, true, true));  // auto-repeat is no new press
    w.Frame();
    EXPECT_FALSE(w.input.GetKeyDown(Key::LeftArrow));
    EXPECT_TRUE(w.input.GetKey(Key::LeftArrow));

    // The window system sends no key-up for keys let go in another window, so no such events are
    // sent here either. InputSystem has to release the keys by itself, and that release is a real
    // one: GetKeyUp reports Enter in the same frame.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    w.input.HandleEvent(focus);
    w.Frame();
    EXPECT_FALSE(w.input.state().keyboard.AnyKeyDown()) << "keys let go in another window are not left held";
    EXPECT_TRUE(w.input.GetKeyUp(Key::Enter));
}

// A press that one reader has used is no press for the readers after it
// in the same frame; the key stays held, and the next press counts again.
TEST(InputSystem, AUsedPressIsNoPressForTheRestOfItsFrame) {
    InputWorld w;
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_K, true));
    w.Frame();
    // The press is used up after Frame(), because that is when it becomes visible to readers. Only
    // the "went down" reading is cleared; GetKey goes on reporting the key as held.
    w.input.UseKeyDown(Key::Escape);
    EXPECT_FALSE(w.input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(w.input.GetKey(Key::Escape));
    EXPECT_TRUE(w.input.GetKeyDown(Key::K)) << "only the key used";
    // The release gets a frame of its own, so the second press starts from a key that was
    // published as up.
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_ESCAPE, false));
    w.Frame();
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    w.Frame();
    EXPECT_TRUE(w.input.GetKeyDown(Key::Escape)) << "a use lasts one frame";
}

// What is held when a menu has used it reads as let go until it is let go
// for real, and a used pad press is no press for the rest of its frame.
TEST(InputSystem, IgnoredHeldControlsReadReleasedUntilLetGo) {
    InputWorld w;
    w.input.SetControl("<Keyboard>/h", 1.0f);
    // Setting a control on a gamepad path is enough to make pad 0 exist. This test opens no SDL
    // device, yet gamepads.at(0) below finds one.
    w.input.SetControl("<Gamepad>/buttonSouth", 1.0f);
    w.input.SetControl("<Gamepad>/rightTrigger", 1.0f);
    // Called before any frame has run, so it acts on what has been gathered so far and not on
    // published state. The three controls never show up as pressed at all.
    w.input.IgnoreHeldControls();
    w.Frame();
    const Gamepad& pad = w.input.state().gamepads.at(0);
    EXPECT_FALSE(w.input.GetKey(Key::H));
    EXPECT_FALSE(pad.IsDown(Gamepad::Button::South));
    EXPECT_FLOAT_EQ(pad.rightTrigger, 0.0f);
    w.input.SetControl("<Keyboard>/g", 1.0f);
    w.Frame();
    EXPECT_TRUE(w.input.GetKeyDown(Key::G)) << "a press after the capture counts";
    EXPECT_FALSE(w.input.GetKey(Key::H)) << "still held since the capture";
    // Ignoring is tracked for each control by itself. H and the south button pass through zero
    // here and count again afterwards, while the trigger stays at 1 throughout and is therefore
    // still read as 0 at the end.
    w.input.SetControl("<Keyboard>/h", 0.0f);
    w.input.SetControl("<Gamepad>/buttonSouth", 0.0f);
    w.Frame();
    w.input.SetControl("<Keyboard>/h", 1.0f);
    w.input.SetControl("<Gamepad>/buttonSouth", 1.0f);
    w.Frame();
    EXPECT_TRUE(w.input.GetKeyDown(Key::H)) << "pressed again after letting go";
    EXPECT_TRUE(w.input.GetPadButtonDown(Gamepad::Button::South));
    w.input.UsePadButtonDown(Gamepad::Button::South);
    EXPECT_FALSE(w.input.GetPadButtonDown(Gamepad::Button::South)) << "used by a reader this frame";
    EXPECT_FLOAT_EQ(w.input.state().gamepads.at(0).rightTrigger, 0.0f) << "the trigger was never let go";
}

TEST(InputSystem, KeyNamesRoundTripAndIgnoreCase) {
    EXPECT_EQ(Keyboard::FromName("LEFTARROW"), Key::LeftArrow);
    EXPECT_EQ(Keyboard::FromName("space"), Key::Space);
    EXPECT_EQ(Keyboard::FromName("1"), Key::Digit1);
    EXPECT_EQ(Keyboard::FromName("nothing"), std::nullopt);
    // Runs from enum value 1 up to, but not including, Count, so value 0 is left out. A key added
    // without a name, or with a name that another key already has, fails here because its name
    // does not lead back to it.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(Keyboard::FromName(Keyboard::NameOf(static_cast<eng::Key>(k))), static_cast<eng::Key>(k));
}

TEST(InputSystem, MouseAndFingers) {
    InputWorld w;
    // SDL gives finger positions as fractions of the window, so a size must be known before they
    // can become pixels: 0.5 of 800 is 400 and 0.25 of 600 is 150.
    w.input.SetScreenSize({800.0f, 600.0f});
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 40;
    e.motion.y = 30;
    // Movement is scaled by 0.1, and y is turned over because SDL counts it downwards: 5 reads as
    // 0.5 and -2 as +0.2. The position is not turned over and stays at (40, 30).
    e.motion.xrel = 5;
    e.motion.yrel = -2;
    w.input.HandleEvent(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 40;
    e.button.y = 30;
    w.input.HandleEvent(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    w.input.HandleEvent(e);
    w.Frame();
    // Stays bound over the later frames. The last check of this test reads the new touch through
    // the same reference, so state() has to keep returning the same object.
    const InputState& s = w.input.state();
    EXPECT_EQ(s.mouse.position, Vector2(40.0f, 30.0f));
    EXPECT_TRUE(s.mouse.IsDown(Mouse::Button::Right));
    EXPECT_FLOAT_EQ(w.input.GetAxis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(w.input.GetAxis("Mouse Y"), 0.2f) << "up is positive";
    ASSERT_EQ(w.input.touchCount(), 1);
    EXPECT_EQ(s.touchscreen.touches()[0].position, Vector2(400.0f, 150.0f));
    w.Frame();
    EXPECT_FLOAT_EQ(w.input.GetAxis("Mouse X"), 0.0f) << "movement is per frame";
    // Only the type changes, so the event still carries finger id 7 and the release matches the
    // touch that began above.
    e.type = SDL_FINGERUP;
    w.input.HandleEvent(e);
    w.Frame();
    EXPECT_EQ(w.input.touchCount(), 0);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    w.input.HandleEvent(resize);
    // The same finger event is sent once more at the same fractions. With the new window size 0.5
    // of 1000 is 500 and 0.25 of 500 is 125.
    e.type = SDL_FINGERDOWN;
    w.input.HandleEvent(e);
    w.Frame();
    EXPECT_EQ(s.touchscreen.touches()[0].position, Vector2(500.0f, 125.0f)) << "fingers follow the window's size";
}

// One row of the axis table: the controls to set and the value the named axis should then have. A
// key or button is written as {1, 0}, a stick as its x and y.
struct AxisCase {
    const char* axis;
    std::vector<std::pair<const char*, Vector2>> controls;
    float expected;
};

class NamedAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(NamedAxes, ReadTheirUsualBindings) {
    InputWorld w;
    // A path that SetControl turns down ends the case here. Otherwise a misspelt path would just
    // leave the axis at 0, which some rows expect anyway.
    for (const auto& [path, value] : GetParam().controls) ASSERT_TRUE(w.input.SetControl(path, value)) << path;
    w.Frame();
    EXPECT_FLOAT_EQ(w.input.GetAxis(GetParam().axis), GetParam().expected);
}

// Opposite keys cancel out, -1 + 1 = 0, and each axis takes one component of the stick. Values set
// by path skip the dead zone, so 0.4 stays exactly 0.4. The case index is part of the test name
// because gtest needs unique names and axes repeat: Horizontal_2 is the row with both a and d
// held.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamedAxes,
    ::testing::Values(AxisCase{"Horizontal", {}, 0.0f}, AxisCase{"Horizontal", {{"<Keyboard>/a", {1, 0}}}, -1.0f},
                      AxisCase{"Horizontal", {{"<Keyboard>/a", {1, 0}}, {"<Keyboard>/d", {1, 0}}}, 0.0f},
                      AxisCase{"Horizontal", {{"<Keyboard>/rightArrow", {1, 0}}}, 1.0f},
                      AxisCase{"Horizontal", {{"<Gamepad>/leftStick", {0.4f, 0.9f}}}, 0.4f},
                      AxisCase{"Vertical", {{"<Keyboard>/s", {1, 0}}}, -1.0f},
                      AxisCase{"Vertical", {{"<Gamepad>/leftStick", {0.4f, 0.9f}}}, 0.9f},
                      AxisCase{"Jump", {{"<Keyboard>/space", {1, 0}}}, 1.0f},
                      AxisCase{"Jump", {{"<Gamepad>/buttonSouth", {1, 0}}}, 1.0f},
                      AxisCase{"Fire3", {{"<Keyboard>/leftShift", {1, 0}}}, 1.0f},
                      AxisCase{"Cancel", {{"<Keyboard>/escape", {1, 0}}}, 1.0f},
                      AxisCase{"Submit", {{"<Keyboard>/enter", {1, 0}}}, 1.0f}),
    [](const auto& info) { return std::string(info.param.axis) + "_" + std::to_string(info.index); });

TEST(InputSystem, UnknownAxisReadsZeroAndWarnsOnce) {
    InputWorld w;
    // Captures the log for both lookups below. They go through different calls but ask for the
    // same name, and together they may warn only once.
    LogCapture log;
    EXPECT_EQ(w.input.GetAxis("Handbrake"), 0.0f);
    EXPECT_FALSE(w.input.GetButtonDown("Handbrake"));
    EXPECT_EQ(log.Count("Input axis \"Handbrake\" is not set up"), 1);
}

// SDL's added event carries a device index, which can shift as devices come and go, while its
// removed event carries the instance id. Mixing up the two would drop the wrong pad or none.
TEST(InputSystem, GamepadsArriveByIndexAndLeaveByInstanceId) {
    InputWorld w;
    if (!w.input.OpenDevices()) GTEST_SKIP() << "no game controller subsystem here";
    // Has as many axes and buttons as SDL's controller enums and no hats, so the enum values can
    // be used directly as axis and button numbers below.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    w.Pump();
    // Checked on live() without a frame: a pad is listed as soon as its event has been handled.
    ASSERT_EQ(w.input.live().gamepads.size(), 1u);
    const int id = w.input.live().gamepads[0].instanceId;

    // The same pad announced again (at start-up SDL may report it twice).
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = index;
    w.input.HandleEvent(added);
    EXPECT_EQ(w.input.live().gamepads.size(), 1u);

    // SDL finds only opened joysticks by instance id, so a non-null result also shows that
    // InputSystem has opened the pad.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    ASSERT_TRUE(stick);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
    // 2000 of 32767 is about 0.06 of full travel, which has to read as exactly zero.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 2000);   // resting noise
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, 1);
    w.Pump();
    w.Frame();
    const Gamepad& pad = w.input.state().gamepads[0];
    EXPECT_EQ(pad.rightStick, Vector2()) << "inside the dead zone";
    EXPECT_FLOAT_EQ(pad.leftStick.y, 1.0f) << "forward is positive y";
    EXPECT_FLOAT_EQ(pad.rightTrigger, 1.0f);
    EXPECT_TRUE(pad.IsDown(Gamepad::Button::North));

    // Detaching takes the device index, and SDL then queues the removal that Pump delivers. The
    // reference pad points into the list this frame empties, so the last check goes through
    // state() again.
    SDL_JoystickDetachVirtual(index);
    w.Pump();
    w.Frame();
    EXPECT_TRUE(w.input.state().gamepads.empty());
}

// The length of the stick vector decides, not each axis by itself: (0.1, 0.05) is about 0.11 long
// and reads as zero. What lies beyond the dead zone is stretched, so a raw 0.525 is half
// deflection, and 0.95 already counts as full.
TEST(InputSystem, StickDeadZoneIsRadial) {
    EXPECT_EQ(Gamepad::ApplyDeadZone({0.1f, 0.05f}), Vector2());
    const Vector2 half = Gamepad::ApplyDeadZone({0.0f, 0.525f});
    EXPECT_NEAR(half.y, 0.5f, 1e-5f);
    const Vector2 full = Gamepad::ApplyDeadZone({0.0f, -0.95f});
    EXPECT_FLOAT_EQ(full.y, -1.0f);
}

struct UdevCase {
    const char* disableUdev;  // the player's SDL_JOYSTICK_DISABLE_UDEV, or unset
    bool udevRunning;
    bool udevLess;
};

class UdevLessMode : public ::testing::TestWithParam<UdevCase> {};

// The variable's value and the udev state are passed in as arguments, so the rule can be tested
// without changing this process's environment or needing a machine without udev.
TEST_P(UdevLessMode, IsSwitchedOnOnlyWhereUdevIsMissingAndThePlayerHasNotChosen) {
    const UdevCase& c = GetParam();
    EXPECT_EQ(GamepadEnvironment::WantsUdevLessMode(c.disableUdev, c.udevRunning), c.udevLess);
}

// The mode is wanted in one case only: variable unset and udev not running. Any value the player
// has set wins, so "0" without udev still gives false. "1" gives false as well, since there is
// nothing left for the game to switch on.
INSTANTIATE_TEST_SUITE_P(InputSystem, UdevLessMode,
                         ::testing::Values(UdevCase{nullptr, false, true}, UdevCase{nullptr, true, false},
                                           UdevCase{"0", false, false}, UdevCase{"1", true, false}));

TEST(InputSystem, UdevCountsAsRunningWhileItsControlSocketExists) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bf-udev-test";
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(GamepadEnvironment::UdevRunning((dir / "control").string()));
    // The temporary stream creates the file and closes it within this statement. An ordinary file
    // is enough, because only the existence of the path is looked at.
    std::ofstream((dir / "control").string()) << "";
    EXPECT_TRUE(GamepadEnvironment::UdevRunning((dir / "control").string()));
    std::filesystem::remove_all(dir);
}

namespace {

// The engine's test pad: a virtual game controller that SDL drives through
// its own joystick layer, as it would a kernel device.
struct TestPad {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    // Depends on index being declared, and so initialised, before it. It is null when attaching or
    // opening failed, so tests check stick before they use it.
    SDL_Joystick* stick = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    // Gives up the pad's own handle before the device goes. Detaching queues a removal event, so a
    // test can end the pad's scope and then pump to see it disconnect.
    ~TestPad() {
        if (stick) SDL_JoystickClose(stick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    // What the pad holds changes in SDL without any event reaching the game,
    // as while the window has no focus or before the game opens the pad.
    void HoldSilently(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(stick, axis, value);
        Settle();
    }
    void PressSilently(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick, button, 1);
        Settle();
    }
    // Makes SDL take over the values just set, then throws away every queued event. That includes
    // SDL's own announcement of a newly attached pad, which is why the tests send Added()
    // themselves.
    static void Settle() {
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    SDL_Event Added() const {
        SDL_Event e{};
        e.type = SDL_CONTROLLERDEVICEADDED;
        e.cdevice.which = index;
        return e;
    }
};

SDL_Event Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

}  // namespace

TEST(InputSystem, APadThatConnectsWithATriggerHeldReadsItAtOnce) {
    InputWorld w;
    if (!w.input.OpenDevices()) GTEST_SKIP() << "no game controller subsystem here";
    TestPad pad;
    ASSERT_TRUE(pad.stick) << SDL_GetError();
    // Drops the announcement that attaching has queued, so InputSystem first hears of the pad
    // through Added(), when the trigger and button are already down.
    TestPad::Settle();
    pad.HoldSilently(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pad.PressSilently(SDL_CONTROLLER_BUTTON_A);
    LogCapture log;
    // Nothing is pumped between this and the frame, so the held trigger and button can only have
    // been read from the device as it was opened.
    w.input.HandleEvent(pad.Added());
    w.Frame();
    ASSERT_EQ(w.input.state().gamepads.size(), 1u);
    EXPECT_FLOAT_EQ(w.input.state().gamepads[0].rightTrigger, 1.0f);
    EXPECT_TRUE(w.input.state().gamepads[0].IsDown(Gamepad::Button::South));
    EXPECT_EQ(log.CountContaining("Gamepad connected: "), 1);
    EXPECT_EQ(log.CountContaining("; mapping: "), 1) << "the mapping the pad got is logged";

    // Letting go is heard, or the car keeps its full throttle. A trigger
    // comes back through the values between.
    SDL_JoystickSetVirtualAxis(pad.stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    SDL_JoystickSetVirtualButton(pad.stick, SDL_CONTROLLER_BUTTON_A, 0);
    w.Pump();
    w.Frame();
    // A trigger's axis runs from -32768 at rest to 32767 when fully pulled, so raw 0 is about half
    // way, not released.
    EXPECT_NEAR(w.input.state().gamepads[0].rightTrigger, 0.5f, 0.01f) << "on its way back";
    SDL_JoystickSetVirtualAxis(pad.stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    w.Pump();
    w.Frame();
    EXPECT_FLOAT_EQ(w.input.state().gamepads[0].rightTrigger, 0.0f) << "the held trigger's release";
    EXPECT_FALSE(w.input.state().gamepads[0].IsDown(Gamepad::Button::South)) << "the held button's release";
}

TEST(InputSystem, APadThatConnectsWithItsStickHeldReadsItAndHearsItsRelease) {
    InputWorld w;
    if (!w.input.OpenDevices()) GTEST_SKIP() << "no game controller subsystem here";
    TestPad pad;
    ASSERT_TRUE(pad.stick) << SDL_GetError();
    TestPad::Settle();
    pad.HoldSilently(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad.HoldSilently(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    w.input.HandleEvent(pad.Added());
    w.Frame();
    ASSERT_EQ(w.input.state().gamepads.size(), 1u);
    EXPECT_FLOAT_EQ(w.input.state().gamepads[0].leftStick.x, 1.0f);
    EXPECT_FLOAT_EQ(w.input.state().gamepads[0].leftTrigger, 1.0f);
    SDL_JoystickSetVirtualAxis(pad.stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    // Stick and trigger rest at different raw values: 0 centres the stick but would leave the
    // trigger half pulled. The trigger passes through -20000, about 0.19, with a pump of its own,
    // because SDL samples only the latest value at each update.
    SDL_JoystickSetVirtualAxis(pad.stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -20000);
    w.Pump();
    SDL_JoystickSetVirtualAxis(pad.stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    w.Pump();
    w.Frame();
    EXPECT_FLOAT_EQ(w.input.state().gamepads[0].leftStick.x, 0.0f) << "the stick steers no more";
    EXPECT_FLOAT_EQ(w.input.state().gamepads[0].leftTrigger, 0.0f) << "the car reverses no more";
}

TEST(InputSystem, FocusLossQuietsThePadsAndItsReturnReadsWhatTheyHold) {
    InputWorld w;
    if (!w.input.OpenDevices()) GTEST_SKIP() << "no game controller subsystem here";
    TestPad pad;
    ASSERT_TRUE(pad.stick) << SDL_GetError();
    TestPad::Settle();
    w.input.HandleEvent(pad.Added());
    SDL_JoystickSetVirtualAxis(pad.stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    w.Pump();
    w.Frame();
    ASSERT_FLOAT_EQ(w.input.state().gamepads[0].leftTrigger, 1.0f);

    // The trigger stays fully pulled in SDL from here to the end of the test. Only the focus
    // decides whether the game sees it.
    w.input.HandleEvent(Focus(false));
    SDL_JoystickSetVirtualButton(pad.stick, SDL_CONTROLLER_BUTTON_Y, 1);
    w.Pump();  // delivered, but the window has no focus
    w.Frame();
    EXPECT_FLOAT_EQ(w.input.state().gamepads[0].leftTrigger, 0.0f) << "nothing is held without the focus";
    EXPECT_FALSE(w.input.state().gamepads[0].IsDown(Gamepad::Button::North));

    // No pump follows, so the values checked next come from asking the pad for its present state
    // and not from events.
    w.input.HandleEvent(Focus(true));
    w.Frame();
    EXPECT_FLOAT_EQ(w.input.state().gamepads[0].leftTrigger, 1.0f);
    EXPECT_TRUE(w.input.state().gamepads[0].IsDown(Gamepad::Button::North)) << "pressed while away, read on return";
}

TEST(InputSystem, ExtraMappingsAreReadBeforeTheControllersStartAndDisconnectsAreNamed) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bf-gamecontrollerdb.txt";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // OpenDevices reads it. The comment line in it does not add to the count, hence "1 read".
    std::ofstream(file.string())
        << "# a player's own pad\n"
           "03000000aaaa0000bbbb000000000000,Odd Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    InputWorld w;
    LogCapture log;
    if (!w.input.OpenDevices(file.string())) GTEST_SKIP() << "no game controller subsystem here";
    EXPECT_EQ(log.Count("Gamepad mappings: 1 read from " + file.string()), 1);
    std::filesystem::remove(file);
    {
        // Lives only for this block. Its destructor detaches the device, and the Pump after the
        // block delivers the removal.
        TestPad pad;
        TestPad::Settle();
        w.input.HandleEvent(pad.Added());
        ASSERT_EQ(w.input.live().gamepads.size(), 1u);
    }
    w.Pump();
    EXPECT_TRUE(w.input.live().gamepads.empty());
    EXPECT_EQ(log.CountContaining("Gamepad disconnected: "), 1) << "the pad's name is logged";
}

// The mappings file is the player's, but what stands at its name may be
// anything: a folder, a pipe nobody writes to (which would hold the start
// up for ever), or a file too large to be a list of pads. None is read,
// and the terminal says why.
TEST(InputSystem, AMappingsFileThatIsNoOrdinaryFileOrIsHugeIsRefusedWithAWarning) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bf-mappings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "folder");
    // Opening a pipe for reading blocks until somebody writes to it. If the file type were no
    // longer checked before opening, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    std::ofstream(root / "huge").close();
    // One byte over the limit, the smallest size that must be refused. Resizing sets the length
    // without writing the contents.
    std::filesystem::resize_file(root / "huge", InputSystem::kMaxMappingsBytes + 1);
    for (const char* name : {"folder", "pipe", "huge"}) {
        SCOPED_TRACE(name);
        InputWorld w;
        LogCapture log;
        const std::string file = (root / name).string();
        // The result is ignored and nothing is skipped: the warning is expected whether or not
        // controllers can be started here.
        w.input.OpenDevices(file);
        int warned = 0;
        // Compares only the beginning of the message, as the reason after it differs between a
        // folder, a pipe and a huge file.
        for (const auto& e : log.entries())
            warned += e.level == LogLevel::Warning &&
                      e.message.rfind("Gamepad mappings in " + file + " are not read: ", 0) == 0;
        EXPECT_EQ(warned, 1);
        EXPECT_EQ(log.CountContaining(" read from "), 0);
    }
    std::filesystem::remove_all(root);
}

TEST(InputSystem, AJoystickThatNoMappingFitsIsReportedWithItsGuid) {
    InputWorld w;
    if (!w.input.OpenDevices()) GTEST_SKIP() << "no game controller subsystem here";
    LogCapture log;
    // Two axes, three buttons and an unknown type, so SDL has no gamepad mapping for it and it is
    // a plain joystick only.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 3, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    w.Pump();
    SDL_JoystickDetachVirtual(index);
    // The removal is delivered too before the log is counted, so the single report also shows that
    // unplugging an unused joystick adds no second one.
    w.Pump();
    EXPECT_TRUE(w.input.live().gamepads.empty());
    EXPECT_EQ(log.CountContaining("A joystick without a gamepad mapping is not used: "), 1);
    EXPECT_EQ(log.CountContaining("(GUID "), 1);
}
