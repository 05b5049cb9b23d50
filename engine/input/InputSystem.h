#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/EvdevAxisProbe.h"
#include "engine/input/HeldControlMask.h"
#include "engine/input/InputBindingOverrides.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/Key.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Vector2.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace eng {

// The world's input: device events (from the window's event loop, from a
// script, from tests) change a live state, and it is latched twice over:
// once per frame (BeginFrame) for the frame's Update and UI, and once per
// physics step (BeginFixedStep) for the rules of the game that run in
// FixedUpdate. Every query made inside a physics step reads the step's
// state, every other query the frame's; "this frame" queries compare it
// with the previous frame's or step's. A press and release that both fall
// between two latches still shows as down for one of them.
//
// The step's latch takes each change at the game time it happened: a
// script line at its time, a window event at its timestamp (placed within
// the frame's stretch of game time by the real time it came), a write by
// a test or a tool before the frame began. So the same input takes effect
// at the same physics step whatever the frame rate.
//
// A windowed run calls OpenDevices once after SDL is up, SetScreenSize
// with the window's first size and HandleEvent for every event it polls
// (later size changes arrive as window events).
// Gamepads are tracked by SDL instance id; an "added" event for a pad
// already tracked is ignored. A pad's present state is read when it
// connects and when the window gets the focus back, so a trigger already
// held or a button pressed meanwhile counts at once instead of when it
// next moves. While the window has no focus the game sees no key or pad
// held. Without OpenDevices (headless runs, tests) only scripts and direct
// writes feed the state.
class InputSystem : public WorldSystem {
public:
    InputSystem() = default;
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of the current world; null when it has none.
    static InputSystem* Current();

    // Opens the game controller subsystem, after preparing SDL for this
    // machine (GamepadEnvironment) and loading the controller mappings of
    // `mappingsFile` when it names one (SDL itself reads those of
    // SDL_GAMECONTROLLERCONFIG); a folder, a pipe or a device there, or a
    // file larger than kMaxMappingsBytes, is not read, with a warning. Pads present at launch then arrive as
    // "added" events; each connection logs the pad's name and the mapping
    // it got, and a joystick that no mapping fits is reported with its
    // GUID. Opens the first accelerometer too, where the machine has one.
    // False (logged) when controllers are unavailable; keyboard and mouse
    // still work.
    bool OpenDevices(const std::string& mappingsFile = {});
    // SDL's whole community list of pads is under a megabyte.
    static constexpr std::size_t kMaxMappingsBytes = 4 << 20;
    // Keyboard, mouse, game controller and finger events.
    void HandleEvent(const SDL_Event& event);
    // The clock of the events' timestamps, in SDL's milliseconds: SDL's own
    // once OpenDevices has run; tests set one. Without one, events count
    // from the start of the frame that reads them.
    void SetEventClock(std::function<std::uint32_t()> ticks) { ticks_ = std::move(ticks); }
    // Window size in pixels; finger positions are scaled by it.
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

    void BeginFrame(World& world) override;
    void BeginFixedStep(World& world) override;

    // The latched state: the step's inside a physics step, else the frame's.
    const InputState& state() const { return InStep() ? stepCurrent_ : current_; }
    // The frame (or step) the latched state belongs to, and its real time
    // in seconds.
    long frameCount() const { return InStep() ? stepCount_ : frameCount_; }
    double frameTime() const { return InStep() ? stepTime_ : frameTime_; }
    const InputState& previousState() const { return InStep() ? stepPrevious_ : previous_; }
    // The live state, seen by queries from the next frame on.
    InputState& live() { return live_; }
    // Sets a control of the live state by path (as a script line does);
    // false for a path no control answers to.
    bool SetControl(std::string_view path, Vector2 value);
    bool SetControl(std::string_view path, float value) { return SetControl(path, Vector2{value, 0.0f}); }

    // The player's control rebindings for this run; the app loads them at
    // start, readers apply them to their assets (see InputActionAsset).
    InputBindingOverrides& bindingOverrides() { return overrides_; }
    const InputBindingOverrides& bindingOverrides() const { return overrides_; }
    // While a replay plays, the rebindings its run drove with, which the
    // readers of the recorded controls apply in place of the player's
    // (who may still rebind, and save, their own meanwhile); none gives
    // the player's back. Never saved: they have no file.
    void SetReplayedOverrides(std::optional<std::vector<InputBindingOverrides::Entry>> entries);
    InputBindingOverrides& overridesInEffect() { return replayedOverrides_ ? *replayedOverrides_ : overrides_; }

    // Every physics step's latched state goes into `recording` from the
    // next step on, until Record(nullptr); it must outlive the recording.
    void Record(InputRecording* recording) { recording_ = recording; }
    // From the next step on, each step latches the recording's state for
    // it instead of the devices' (the frames keep the devices'), until the
    // recording ends; then the devices drive again.
    void Replay(InputRecording recording);
    bool replaying() const { return replay_.has_value() && replayStep_ < replay_->steps(); }
    // Raised as each replayed step begins, before anything of it runs (its
    // latch, every FixedUpdate), with the number of steps played before
    // it: the place where an action the run took between two steps (a
    // button press in a frame) goes back in.
    Event<long> replayStepBegins;
    // Plays a script from now on; its entries are due at game times.
    void PlayScript(InputScript script) { script_.Play(std::move(script)); }
    const ScriptedInput& script() const { return script_; }
    // Raised with the object name of each script "click" line; the UI
    // presses the control of that name.
    Event<const std::string&> clickRequested;

    bool GetKey(Key key) const { return state().keyboard.IsDown(key); }
    // Down this frame and not the frame before, unless a reader has used
    // this frame's press already (UseKeyDown); in a physics step, down in
    // this step and not the one before.
    bool GetKeyDown(Key key) const {
        return GetKey(key) && !previousState().keyboard.IsDown(key) && (InStep() || !usedKeys_.test(Index(key)));
    }
    // Takes this frame's press of `key`: GetKeyDown answers false for it
    // from now until the frame ends, so that a reader later in the frame
    // (LateUpdate) does not act on a press an Update already handled.
    void UseKeyDown(Key key) { usedKeys_.set(Index(key)); }
    bool GetKeyUp(Key key) const { return !GetKey(key) && previousState().keyboard.IsDown(key); }
    // Down this frame on any pad and not the frame before, unless a reader
    // has used this frame's press (UsePadButtonDown), as for keys.
    bool GetPadButtonDown(Gamepad::Button button) const;
    void UsePadButtonDown(Gamepad::Button button) { usedPadButtons_.set(static_cast<std::size_t>(button)); }
    // A named axis (see InputAxes); 0 with a warning, once per name, for
    // names that are no axis.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    int touchCount() const { return current_.touchscreen.touchCount(); }
    // What is held now reads as let go from the next frame until it is let
    // go for real (see HeldControlMask), and what was pressed and let go
    // since the last step is not held for the next one: a menu used them.
    void IgnoreHeldControls() {
        ignored_.Capture(live_);
        timeline_.Settle();
    }
    Vector3 acceleration() const { return current_.acceleration; }

private:
    struct Pad {
        int instanceId;
        _SDL_GameController* controller;
        std::string name;
        Vector2 rawLeft, rawRight;  // before the dead zone
        // Triggers held as the pad connected (left, right), read from the
        // device until they are let go; see EvdevAxisProbe.
        EvdevAxisProbe heldTrigger[2];
    };
    // A release that came before any frame saw the press; applied after
    // the next latch.
    struct HeldRelease {
        bool key;  // a key, else a gamepad button
        int instanceId;
        int code;
    };

    // A change of the devices waiting for its place on the game clock.
    struct Pending {
        std::uint32_t timestamp;  // SDL ticks
        InputState state;
    };

    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    bool InStep() const { return clock_ && clock_->inFixedStep; }
    // The devices as they are, with the releases the frame holds back.
    InputState Raw() const;
    void RecordEvent(const SDL_Event& event);
    void RecordChanges(const World& world);
    void PlayScriptTo(double gameTime, bool inStep);
    void LoadMappings(const std::string& file);
    void OpenAccelerometer();
    void HandleWindowEvent(const SDL_Event& event);
    void ReadPresentState(Pad& pad);
    void ReadHeldTriggers(Pad& pad, const std::vector<std::int16_t>& heldAxes);
    void ReportUnmappedJoystick(int deviceIndex);
    void HandleKey(Key key, bool down);
    void PadAdded(int deviceIndex);
    void PadRemoved(int instanceId);
    void PadAxis(int instanceId, int axis, float value);
    void PadButton(int instanceId, int button, bool down);
    void WatchHeldTriggers();
    Pad* FindPad(int instanceId);
    void CancelHeldRelease(bool key, int instanceId, int code);
    void ApplyHeldReleases();
    static void Release(InputState& state, const HeldRelease& release);
    void RaiseClick(const std::string& name);
    std::optional<float> Axis(std::string_view name, const InputState& state) const;

    InputState live_;
    std::bitset<static_cast<std::size_t>(Key::Count)> usedKeys_;  // this frame's
    std::bitset<static_cast<std::size_t>(Gamepad::Button::Count)> usedPadButtons_;
    InputState current_;
    InputState previous_;
    HeldControlMask ignored_;
    std::vector<Pad> pads_;
    std::vector<HeldRelease> heldReleases_;
    ScriptedInput script_;
    InputTimeline timeline_;
    InputRecording* recording_ = nullptr;
    std::optional<InputRecording> replay_;
    long replayStep_ = 0;
    const Clock* clock_ = nullptr;  // the world's, from the first latch on
    std::function<std::uint32_t()> ticks_;
    std::vector<Pending> pending_;
    std::uint32_t lastTicks_ = 0;          // SDL ticks at the latest frame's latch
    std::vector<std::string> stepClicks_;  // script clicks due inside a step, for the next frame
    InputState stepCurrent_;
    InputState stepPrevious_;
    long stepCount_ = 0;
    double stepTime_ = 0.0;
    InputBindingOverrides overrides_;
    std::optional<InputBindingOverrides> replayedOverrides_;
    Vector2 screenSize_{1280.0f, 720.0f};
    bool controllersOpen_ = false;
    bool focused_ = true;
    long frameCount_ = 0;
    double frameTime_ = 0.0;
    bool sensorsOpen_ = false;
    _SDL_Sensor* accelerometer_ = nullptr;
    mutable std::vector<std::string> unknownAxes_;  // warned about once
};

}  // namespace eng
