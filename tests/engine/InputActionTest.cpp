/*
 * Checks what an input action reports, frame by frame, when the controls bound to it change. Most
 * tests build a world with an input system and an asset parsed from one shared JSON text, set
 * controls or hand over SDL events, run a frame and then read the action. The frame has to come in
 * between, because it latches the pending input that actions read. Recording components show how
 * input is spread over physics steps and Update.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

using namespace eng;

namespace {

// The order of the bindings matters: the stick stands before the WASD composite, and a tie between
// the two goes to the earlier one. The groups Keys and Pad are what the binding mask test filters
// by.
const char* kAsset = R"({"name": "T", "maps": [{"name": "M",
  "actions": [
    {"name": "Move", "type": "Value", "expectedControlType": "Vector2", "initialStateCheck": true},
    {"name": "Fire", "type": "Button"}
  ],
  "bindings": [
    {"path": "<Gamepad>/leftStick", "action": "Move", "groups": "Pad"},
    {"name": "WASD", "path": "2DVector", "action": "Move", "isComposite": true},
    {"name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true, "groups": "Keys"},
    {"name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true, "groups": "Keys"},
    {"name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true, "groups": "Keys"},
    {"name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true, "groups": "Keys"},
    {"path": "<Keyboard>/space", "action": "Fire", "groups": "Keys"},
    {"path": "<Gamepad>/rightTrigger", "action": "Fire", "groups": "Pad"}
  ]}]})";

struct InputWorld {
    World world;
    // Members are initialised in declaration order, so world must stay above this reference, which
    // is taken from it.
    InputSystem& input = world.AddSystem<InputSystem>();
    std::unique_ptr<InputActionAsset> asset = Load();

    static std::unique_ptr<InputActionAsset> Load() {
        std::string error;
        auto a = InputActionAsset::FromJson(kAsset, "t", error);
        EXPECT_TRUE(a) << error;
        return a;
    }
    InputAction& action(const char* name) { return *asset->FindAction(name); }
    void Frame() { world.Frame(0.02f); }
};

SDL_Event KeyEvent(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

}  // namespace

struct PressCase {
    float trigger;
    bool pressed;
};

class PressPoint : public ::testing::TestWithParam<PressCase> {};

// The press point is 0.5 and itself counts as pressed: 0.49 gives false, 0.5 gives true. The value
// is not cut off below it, so a trigger at 0.3 still reads 0.3.
TEST_P(PressPoint, ButtonIsPressedFromHalfWay) {
    InputWorld w;
    w.asset->Enable();
    w.input.SetControl("<Gamepad>/rightTrigger", GetParam().trigger);
    w.Frame();
    InputAction& fire = w.action("Fire");
    EXPECT_FLOAT_EQ(fire.ReadValue<float>(), GetParam().trigger);
    EXPECT_EQ(fire.IsPressed(), GetParam().pressed);
    EXPECT_EQ(fire.IsInProgress(), GetParam().pressed);
    EXPECT_EQ(fire.WasPerformedThisFrame(), GetParam().pressed);
}

INSTANTIATE_TEST_SUITE_P(Triggers, PressPoint,
                         ::testing::Values(PressCase{0.0f, false}, PressCase{0.3f, false}, PressCase{0.49f, false},
                                           PressCase{0.5f, true}, PressCase{0.8f, true}),
                         [](const auto& info) { return "Trigger" + std::to_string(int(info.param.trigger * 100)); });

TEST(InputAction, TriggeredOnlyInTheFrameOfThePress) {
    InputWorld w;
    w.asset->Enable();
    InputAction& fire = w.action("Fire");
    w.input.SetControl("<Keyboard>/space", 1.0f);
    w.Frame();
    EXPECT_TRUE(fire.triggered());
    EXPECT_TRUE(fire.WasPressedThisFrame());
    w.Frame();
    EXPECT_FALSE(fire.triggered()) << "held, not pressed again";
    EXPECT_TRUE(fire.IsInProgress());
    // A second control joining the held one is no new press.
    w.input.SetControl("<Gamepad>/rightTrigger", 1.0f);
    w.Frame();
    EXPECT_FALSE(fire.triggered());
    w.input.SetControl("<Keyboard>/space", 0.0f);
    w.input.SetControl("<Gamepad>/rightTrigger", 0.0f);
    w.Frame();
    EXPECT_TRUE(fire.WasReleasedThisFrame());
    EXPECT_FALSE(fire.IsInProgress());
    w.input.SetControl("<Keyboard>/space", 1.0f);
    w.Frame();
    EXPECT_TRUE(fire.triggered()) << "a fresh press triggers again";
}

namespace {
// Reads the action in every physics step and in Update of one frame.
struct Reader : Component {
    // Both callbacks dereference this, so it has to be set between AddComponent and the first
    // frame.
    InputAction* fire = nullptr;
    std::vector<bool> seen;
    void FixedUpdate() override { seen.push_back(fire->triggered()); }
    void Update() override { seen.push_back(fire->triggered()); }
};
}  // namespace

// A physics step reads the step's input and a frame's Update the frame's:
// a press triggers in the first step that has it, and once in the frame.
TEST(InputAction, EachStepAndEachFrameSeeThePressOnce) {
    InputWorld w;
    w.asset->Enable();
    auto& reader = w.world.CreateGameObject("R").AddComponent<Reader>();
    reader.fire = &w.action("Fire");
    w.input.SetControl("<Keyboard>/space", 1.0f);
    w.world.Frame(0.06f);  // three physics steps, then Update
    EXPECT_EQ(reader.seen, (std::vector<bool>{true, false, false, true}));
    // A key that goes down in the middle of a frame waits for the next one.
    reader.seen.clear();
    w.input.SetControl("<Keyboard>/space", 0.0f);
    w.world.Frame(0.04f);
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    EXPECT_FALSE(reader.fire->IsPressed()) << "not before the next latch";
    w.world.Frame(0.04f);
    // The first three entries belong to the released frame: two physics steps of 0.02 s, then
    // Update. The last three belong to the frame that latches the key: its first step sees the
    // press, its second does not, and Update sees it once for the whole frame.
    EXPECT_EQ(reader.seen, (std::vector<bool>{false, false, false, true, false, true}));
}

namespace {
struct StepSpace : Component {
    std::string held;
    void FixedUpdate() override { held += InputSystem::Current()->GetKey(Key::Space) ? '1' : '0'; }
};
SDL_Event KeyEventAt(SDL_Scancode code, bool down, std::uint32_t timestamp) {
    SDL_Event e = KeyEvent(code, down);
    e.key.timestamp = timestamp;
    return e;
}
}  // namespace

// A window's key events reach the physics steps by their timestamps: a
// press halfway through a frame's real time counts from halfway through
// its game time, not from the frame's start.
TEST(InputAction, WindowEventsReachTheStepsByTheirTimestamps) {
    InputWorld w;
    std::uint32_t ticks = 1000;
    // The lambda refers to ticks, so assigning to ticks moves the clock that the event timestamps
    // are measured against.
    w.input.SetEventClock([&ticks] { return ticks; });
    auto& reader = w.world.CreateGameObject("R").AddComponent<StepSpace>();
    w.world.Frame(0.1f);
    w.input.HandleEvent(KeyEventAt(SDL_SCANCODE_SPACE, true, 1050));
    w.input.HandleEvent(KeyEventAt(SDL_SCANCODE_SPACE, false, 1090));
    // The clock has to move before the frame runs. The 100 ms since 1000 then map onto game time
    // 0.1 to 0.2 s: the press at 1050 falls at 0.15 and the release at 1090 at 0.19, so the steps
    // ending at 0.16 and 0.18 see the key held and the one ending at 0.20 no longer does.
    ticks = 1100;
    w.world.Frame(0.1f);
    //            steps ending at 0.12 0.14 0.16 0.18 0.20 of the second frame
    EXPECT_EQ(reader.held,
              "00000"
              "00110")
        << "held from 0.15 to 0.19 s";
}

TEST(InputAction, TapBetweenTwoFramesShowsForOneFrame) {
    InputWorld w;
    w.asset->Enable();
    InputAction& fire = w.action("Fire");
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, false));
    // Both events are in before the frame latches, yet the press must not be lost: it shows in
    // this frame, and the release in the next.
    w.Frame();
    EXPECT_TRUE(fire.triggered());
    w.Frame();
    EXPECT_FALSE(fire.IsPressed());
    // Down, up, down again before a frame: the key ends up held.
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, false));
    w.input.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    w.Frame();
    // A second frame is run because a tap's release shows one frame late; the key must still be
    // held once that has passed.
    w.Frame();
    EXPECT_TRUE(fire.IsPressed());
}

struct CompositeCase {
    const char* label;
    std::vector<const char*> keys;
    Vector2 stick;
    Vector2 expected;
};

class Composite : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(Composite, MostActuatedBindingGivesTheVector) {
    InputWorld w;
    w.asset->Enable();
    for (const char* key : GetParam().keys) w.input.SetControl(key, 1.0f);
    w.input.SetControl("<Gamepad>/leftStick", GetParam().stick);
    w.Frame();
    const Vector2 v = w.action("Move").ReadValue<Vector2>();
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-5f);
}

// The binding whose vector is longest wins. D gives length 1 and beats a stick at (0.3, 0.4),
// whose length is 0.5. S gives (0, -1), as long as the stick's (1, 0), so the stick wins by
// standing first in the asset. W and D add up to (1, 1), which is scaled to length 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Composite,
    ::testing::Values(CompositeCase{"Nothing", {}, {}, {0, 0}}, CompositeCase{"Up", {"<Keyboard>/w"}, {}, {0, 1}},
                      CompositeCase{"Left", {"<Keyboard>/a"}, {}, {-1, 0}},
                      CompositeCase{
                          "DiagonalIsNormalised", {"<Keyboard>/w", "<Keyboard>/d"}, {}, {0.70710678f, 0.70710678f}},
                      CompositeCase{"OppositesCancel", {"<Keyboard>/a", "<Keyboard>/d"}, {}, {0, 0}},
                      CompositeCase{"StickAlone", {}, {0.3f, -0.2f}, {0.3f, -0.2f}},
                      CompositeCase{"KeyBeatsLightStick", {"<Keyboard>/d"}, {0.3f, 0.4f}, {1, 0}},
                      CompositeCase{"TieKeepsTheEarlierBinding", {"<Keyboard>/s"}, {1.0f, 0.0f}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(InputAction, EachAssetInstanceEnablesOnItsOwn) {
    InputWorld w;
    auto second = InputWorld::Load();
    w.asset->Enable();
    w.input.SetControl("<Keyboard>/space", 1.0f);
    w.Frame();
    EXPECT_TRUE(w.action("Fire").IsPressed());
    InputAction& other = *second->FindAction("Fire");
    // The second asset comes from the same JSON and the same key is held, but this instance was
    // not enabled.
    EXPECT_FALSE(other.IsPressed());
    EXPECT_FALSE(other.triggered());
    EXPECT_FLOAT_EQ(other.ReadValue<float>(), 0.0f);
    // The next read already shows this, without a frame in between.
    w.asset->Disable();
    EXPECT_FALSE(w.action("Fire").IsPressed()) << "a disabled action reads nothing";
}

TEST(InputAction, BindingMaskAndDeviceListFilterBindings) {
    InputWorld w;
    w.asset->Enable();
    w.input.SetControl("<Keyboard>/d", 1.0f);
    w.input.SetControl("<Gamepad>/leftStick", Vector2{0.0f, 0.4f});
    w.Frame();
    InputAction& move = w.action("Move");
    // Unfiltered, D would win with length 1 against the stick's 0.4 and y would be 0, so reading
    // 0.4 shows that the keys are masked out. No further frame runs here: the filters act on the
    // next read.
    w.asset->SetBindingMask("Pad");
    EXPECT_FLOAT_EQ(move.ReadValue<Vector2>().y, 0.4f);
    // The mask is lifted first so that the device list is tested by itself.
    w.asset->SetBindingMask(std::nullopt);
    w.asset->SetDevices(std::vector{InputControl::Device::Gamepad});
    EXPECT_FLOAT_EQ(move.ReadValue<Vector2>().y, 0.4f);
    w.asset->SetDevices(std::vector{InputControl::Device::Keyboard});
    EXPECT_FLOAT_EQ(move.ReadValue<Vector2>().x, 1.0f);
}

TEST(InputAction, WithoutAnInputSystemReadsNothing) {
    World world;
    auto asset = InputWorld::Load();
    // Enabled, so that the empty readings come from the missing input system and not from a
    // disabled action.
    asset->Enable();
    EXPECT_FALSE(asset->FindAction("Fire")->IsPressed());
    EXPECT_EQ(asset->FindAction("Move")->ReadValue<Vector2>(), Vector2{});
}
