/*
 * Turns SDL events, script lines and direct writes into one live input state, and latches copies
 * of it for frames and physics steps. Event handlers change only the live state, then queue a
 * timestamped snapshot. At the start of a frame the queued snapshots are placed on the game clock
 * in a timeline, and the live state is copied for that frame's queries; a physics step takes its
 * copy from the timeline instead. Because a frame shows a short press that the timeline records as
 * already over, releases no frame has seen are held back and applied after the latch.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/GamepadEnvironment.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputControl.h"
#include "engine/platform/RegularFile.h"

namespace eng {
namespace {

// Maps by position on the pad, so SDL's A is South whatever is printed on it. Buttons without a
// counterpart give none, and PadButton then drops the event.
std::optional<Gamepad::Button> PadButtonOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return Gamepad::Button::South;
        case SDL_CONTROLLER_BUTTON_B: return Gamepad::Button::East;
        case SDL_CONTROLLER_BUTTON_X: return Gamepad::Button::West;
        case SDL_CONTROLLER_BUTTON_Y: return Gamepad::Button::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Gamepad::Button::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Gamepad::Button::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START: return Gamepad::Button::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return Gamepad::Button::Select;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Gamepad::Button::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return Gamepad::Button::RightStickPress;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Gamepad::Button::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Gamepad::Button::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Gamepad::Button::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Gamepad::Button::DpadRight;
        default: return std::nullopt;
    }
}

// Other mouse buttons give none; HandleEvent still takes the pointer position from such an event.
std::optional<Mouse::Button> MouseButtonOf(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return Mouse::Button::Left;
        case SDL_BUTTON_RIGHT: return Mouse::Button::Right;
        case SDL_BUTTON_MIDDLE: return Mouse::Button::Middle;
        default: return std::nullopt;
    }
}

// Keeps only the id, so the pad stays in the list and can still be found, while the rest goes back
// to a new Gamepad's defaults.
Gamepad Quiet(int instanceId) {
    Gamepad pad;
    pad.instanceId = instanceId;
    return pad;
}

// Below this a trigger counts as let go.
constexpr float kTriggerAtRest = 0.02f;

// The raw range is lopsided: -32768 / 32767 is slightly below -1, so the clamp keeps both ends at
// exactly 1 in size.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// Each device is closed before the subsystem it came from quits. The flags make sure that only
// subsystems this object started are shut down.
InputSystem::~InputSystem() {
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
    if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (sensorsOpen_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

InputSystem* InputSystem::Current() {
    World* world = World::current();
    return world ? world->GetSystem<InputSystem>() : nullptr;
}

bool InputSystem::OpenDevices(const std::string& mappingsFile) {
    // A clock given earlier through SetEventClock is kept. It has to count as SDL's event
    // timestamps do, since RecordChanges subtracts one from the other.
    if (!ticks_) ticks_ = [] { return static_cast<std::uint32_t>(SDL_GetTicks()); };
    live_.keyboard.present = true;
    live_.mouse.present = true;
    GamepadEnvironment::Prepare();
    // Mappings must be in place before the subsystem starts, or pads found
    // at start-up are opened without them.
    LoadMappings(mappingsFile);
    // Opened before the controllers, so the early return below does not cost the run its
    // accelerometer.
    OpenAccelerometer();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads are not available: ") + SDL_GetError());
        return false;
    }
    controllersOpen_ = true;
    return true;
}

void InputSystem::LoadMappings(const std::string& file) {
    if (file.empty()) return;
    // Read here, not by SDL: a pipe or a device where the file should be
    // would hold the start up, and a huge file fill the memory.
    const RegularFile::Result read = RegularFile::Read(file, kMaxMappingsBytes);
    // A missing file is normal and passes without a message; other read failures are logged.
    if (read.status == RegularFile::Status::Missing) return;
    if (read.status != RegularFile::Status::Ok) {
        Log::Warning("Gamepad mappings in " + file + " are not read: " + read.error);
        return;
    }
    // SDL reads straight from this buffer without copying it, so `read` must live until the
    // mappings are added. The cast to int fits because the read is limited to kMaxMappingsBytes.
    // The 1 in the next call makes SDL close the stream itself.
    SDL_RWops* text = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
    const int added = SDL_GameControllerAddMappingsFromRW(text, 1);
    if (added < 0)
        Log::Warning("Gamepad mappings in " + file + " could not be read: " + SDL_GetError());
    else
        Log::Info("Gamepad mappings: " + std::to_string(added) + " read from " + file);
}

void InputSystem::OpenAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    sensorsOpen_ = true;
    // The loop ends at the first accelerometer that opens; one that fails to open leaves the
    // pointer null and the search goes on.
    for (int i = 0; i < SDL_NumSensors() && !accelerometer_; ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
}

// Changes live_ only, so queries see nothing of an event until the next latch. Each case leaves by
// break rather than return, so that RecordEvent at the end takes its snapshot after the change.
void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press: letting it through would cancel a release being held
            // back.
            if (e.key.repeat) break;
            if (const auto key = Keyboard::FromScancode(e.key.keysym.scancode)) HandleKey(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            live_.mouse.present = true;
            live_.mouse.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            // Added up over the events of a frame, as several motions can arrive between two
            // latches; BeginFrame sets it back to zero once it is latched.
            live_.mouse.delta =
                live_.mouse.delta + Vector2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            live_.mouse.present = true;
            live_.mouse.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (const auto b = MouseButtonOf(e.button.button)) live_.mouse.Set(*b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_JOYDEVICEADDED: ReportUnmappedJoystick(e.jdevice.which); break;
        // For an added event `which` is a device index, valid only for opening the device; in the
        // removed, axis and button events it is the instance id that pads_ is searched by.
        case SDL_CONTROLLERDEVICEADDED: PadAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: PadRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION:
            if (!focused_) break;
            // The controller layer has started to report this trigger itself, so the probe that
            // watched it since connection is dropped; otherwise two sources would write the same
            // value.
            if (Pad* p = FindPad(e.caxis.which); p && e.caxis.axis >= SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                p->heldTrigger[e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1] = {};
            PadAxis(e.caxis.which, e.caxis.axis, AxisValue(e.caxis.value));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Changes missed without focus are not queued. ReadPresentState fetches the state from
            // SDL when the focus returns.
            if (focused_) PadButton(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
            // SDL gives finger positions as fractions of the window: x = 0.5 on a 1280 pixel wide
            // window becomes 640.
            live_.touchscreen.Press(e.tfinger.fingerId, {e.tfinger.x * screenSize_.x, e.tfinger.y * screenSize_.y});
            break;
        case SDL_FINGERUP: live_.touchscreen.Release(e.tfinger.fingerId); break;
        case SDL_SENSORUPDATE:
            if (accelerometer_ && e.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                // SDL reports the push that holds the device up, in m/s²; the
                // game reads the acceleration itself in g (lying face up:
                // z = -1).
                const float* d = e.sensor.data;
                live_.acceleration = Vector3{d[0], d[1], d[2]} * (-1.0f / SDL_STANDARD_GRAVITY);
            }
            break;
        case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
        default: break;
    }
    RecordEvent(e);
}

// Pointer motion is left out: no rule of the game reads it in a step, and
// a moving mouse would fill the timeline.
void InputSystem::RecordEvent(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) return;
    // Bounds the queue when many events arrive before a frame reads them: the oldest snapshot
    // goes. Each snapshot is a whole state, not a difference, so the later ones stay correct
    // without it.
    if (pending_.size() == InputTimeline::kMaxMoments) pending_.erase(pending_.begin());
    pending_.push_back({e.common.timestamp, Raw()});
}

void InputSystem::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window has focus never send their
            // key-up here; without this they would stay held. Pads go quiet
            // too, and SDL keeps tracking them for when the focus returns.
            focused_ = false;
            live_.keyboard.ReleaseAll();
            // The scripted pad is left alone, as it does not depend on the window's focus. The
            // others are silenced at once, without passing through the held releases.
            for (Gamepad& pad : live_.gamepads)
                if (pad.instanceId != Gamepad::kScriptedId) pad = Quiet(pad.instanceId);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            for (Pad& p : pads_) ReadPresentState(p);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            screenSize_ = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
            break;
        default: break;
    }
}

// A release is held back when the key is down live but the latched frame never showed it down.
// Example: down and up both arrive between frames 7 and 8; live_ stays down, frame 8 latches the
// press, ApplyHeldReleases then lets go, and frame 9 sees the key up.
void InputSystem::HandleKey(Key key, bool down) {
    live_.keyboard.present = true;
    if (!down && !current_.keyboard.IsDown(key) && live_.keyboard.IsDown(key)) {
        heldReleases_.push_back({true, 0, static_cast<int>(key)});
        return;
    }
    // Pressed again before the latch: the earlier release must not be applied after it, or a key
    // that is really held would read as up.
    if (down) CancelHeldRelease(true, 0, static_cast<int>(key));
    live_.keyboard.Set(key, down);
}

// The `key` flag is compared as well because key codes and pad button codes are separate
// numberings that can overlap. Keys use instance id 0.
void InputSystem::CancelHeldRelease(bool key, int instanceId, int code) {
    std::erase_if(heldReleases_,
                  [&](const HeldRelease& r) { return r.key == key && r.instanceId == instanceId && r.code == code; });
}

// The pointer is into pads_, so it holds only until a pad is added or removed.
InputSystem::Pad* InputSystem::FindPad(int instanceId) {
    for (Pad& p : pads_)
        if (p.instanceId == instanceId) return &p;
    return nullptr;
}

void InputSystem::PadAdded(int deviceIndex) {
    // Opening a controller puts its trigger axes at rest whatever the
    // device reports, and the device reports a held trigger again only
    // when it moves; so the joystick is read first, as the device has it.
    SDL_Joystick* device = SDL_JoystickOpen(deviceIndex);
    std::vector<Sint16> heldAxes;
    for (int a = 0; device && a < SDL_JoystickNumAxes(device); ++a) heldAxes.push_back(SDL_JoystickGetAxis(device, a));
    // The controller takes its own reference to the device, so closing the joystick afterwards
    // does not close the device itself.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (device) SDL_JoystickClose(device);
    if (!controller) {
        Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (FindPad(id)) {
        // Opening again only took another reference to the same pad.
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    Pad& pad = pads_.emplace_back(Pad{id, controller, name ? name : "unnamed", {}, {}, {}});
    live_.gamepads.emplace_back().instanceId = id;
    char* mapping = SDL_GameControllerMapping(controller);
    Log::Info("Gamepad connected: " + pad.name + "; mapping: " + (mapping ? mapping : "none"));
    SDL_free(mapping);
    // Without focus the pad is listed but stays quiet; gaining the focus reads its state.
    if (!focused_) return;
    // The order matters: ReadPresentState writes the triggers as the controller layer has them, at
    // rest, and ReadHeldTriggers then puts the held values over them.
    ReadPresentState(pad);
    ReadHeldTriggers(pad, heldAxes);
}

// A trigger mapped to a whole joystick axis runs from its minimum (at
// rest) to its maximum.
void InputSystem::ReadHeldTriggers(Pad& pad, const std::vector<Sint16>& heldAxes) {
    for (const auto trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
        const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(pad.controller, trigger);
        if (bind.bindType != SDL_CONTROLLER_BINDTYPE_AXIS || bind.value.axis < 0 ||
            static_cast<std::size_t>(bind.value.axis) >= heldAxes.size())
            continue;
        const float raw = static_cast<float>(heldAxes[static_cast<std::size_t>(bind.value.axis)]);
        // Maps the full signed range to 0..1: -32768 gives 0 and is skipped as not held, 0 gives
        // about 0.5, and 32767 gives 1.
        const float held = (raw + 32768.0f) / 65535.0f;
        if (held <= 0.0f) continue;
        PadAxis(pad.instanceId, trigger, held);
        auto probe =
            EvdevAxisProbe::Open(SDL_JoystickPath(SDL_GameControllerGetJoystick(pad.controller)), bind.value.axis);
        pad.heldTrigger[trigger == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1] = std::move(probe);
    }
}

// A held trigger's way back is read from the device until it is at rest
// (or moves so that the controller layer reports it again).
void InputSystem::WatchHeldTriggers() {
    for (Pad& p : pads_)
        for (int t = 0; t < 2; ++t) {
            if (!p.heldTrigger[t].valid()) continue;
            const std::optional<float> value = p.heldTrigger[t].Read();
            // While the trigger reads above the rest limit, the live value stays as taken at
            // connection. A failed read does not continue here: it ends the watch and sets the
            // trigger to 0, so a trigger cannot stay stuck when the device stops answering.
            if (value && *value > kTriggerAtRest) continue;
            p.heldTrigger[t] = {};
            PadAxis(p.instanceId, t == 0 ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                    value.value_or(0.0f));
        }
}

// A pad that no mapping fits is opened as a joystick only; the player can
// add a mapping line for its GUID.
void InputSystem::ReportUnmappedJoystick(int deviceIndex) {
    // Joysticks with a mapping also get a controller event, which PadAdded handles.
    if (SDL_IsGameController(deviceIndex)) return;
    // 32 hexadecimal digits and the terminating zero.
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    Log::Warning(std::string("A joystick without a gamepad mapping is not used: ") + (name ? name : "unnamed") +
                 " (GUID " + guid +
                 "); a mapping line for it in gamecontrollerdb.txt or SDL_GAMECONTROLLERCONFIG"
                 " makes it a gamepad");
}

// Everything the pad holds right now, as if each control had just moved.
void InputSystem::ReadPresentState(Pad& p) {
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
        PadAxis(p.instanceId, axis,
                AxisValue(SDL_GameControllerGetAxis(p.controller, static_cast<SDL_GameControllerAxis>(axis))));
    // Goes through PadButton, so a button found up here follows the same hold-back rule as a
    // release event.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        PadButton(p.instanceId, button,
                  SDL_GameControllerGetButton(p.controller, static_cast<SDL_GameControllerButton>(button)) != 0);
}

void InputSystem::PadRemoved(int instanceId) {
    Pad* p = FindPad(instanceId);
    if (!p) return;
    // The close and the log line use `p`, which points into pads_, so both must come before the
    // erase. A release still held back for this pad later finds no gamepad and does nothing.
    SDL_GameControllerClose(p->controller);
    Log::Info("Gamepad disconnected: " + p->name);
    std::erase_if(pads_, [&](const Pad& q) { return q.instanceId == instanceId; });
    std::erase_if(live_.gamepads, [&](const Gamepad& g) { return g.instanceId == instanceId; });
}

// Needs both the SDL side (Pad) and the live Gamepad. Stick axes arrive one at a time but the dead
// zone works on the whole vector, so the raw values are kept in Pad and the sticks are computed
// again from them. Triggers have no dead zone and return early.
void InputSystem::PadAxis(int instanceId, int axis, float value) {
    Pad* p = FindPad(instanceId);
    Gamepad* pad = live_.FindGamepad(instanceId);
    if (!p || !pad) return;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: p->rawLeft.x = value; break;
        case SDL_CONTROLLER_AXIS_LEFTY: p->rawLeft.y = -value; break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: p->rawRight.x = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: p->rawRight.y = -value; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad->leftTrigger = std::max(0.0f, value); return;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad->rightTrigger = std::max(0.0f, value); return;
        default: return;
    }
    pad->leftStick = Gamepad::ApplyDeadZone(p->rawLeft);
    pad->rightStick = Gamepad::ApplyDeadZone(p->rawRight);
}

void InputSystem::PadButton(int instanceId, int sdlButton, bool down) {
    Gamepad* pad = live_.FindGamepad(instanceId);
    const auto button = PadButtonOf(sdlButton);
    if (!pad || !button) return;
    // The same rule as in HandleKey. A pad the latched frame does not know yet counts as not seen,
    // so a tap right after connecting still shows for one frame.
    if (!down && pad->IsDown(*button)) {
        const Gamepad* seen = current_.FindGamepad(instanceId);
        if (!seen || !seen->IsDown(*button)) {
            heldReleases_.push_back({false, instanceId, static_cast<int>(*button)});
            return;
        }
    }
    if (down) CancelHeldRelease(false, instanceId, static_cast<int>(*button));
    pad->Set(*button, down);
}

void InputSystem::Release(InputState& state, const HeldRelease& r) {
    if (r.key)
        state.keyboard.Set(static_cast<Key>(r.code), false);
    else if (Gamepad* pad = state.FindGamepad(r.instanceId))
        pad->Set(static_cast<Gamepad::Button>(r.code), false);
}

void InputSystem::ApplyHeldReleases() {
    for (const HeldRelease& r : heldReleases_) Release(live_, r);
    heldReleases_.clear();
}

// The timeline needs the true moment of a release, so the held releases are applied to a copy
// here. After a quick tap live_ still says down for the coming frame, while the snapshot says up.
InputState InputSystem::Raw() const {
    InputState raw = live_;
    for (const HeldRelease& r : heldReleases_) Release(raw, r);
    return raw;
}

void InputSystem::BeginFrame(World& world) {
    clock_ = &world.clock();
    // A held trigger let go is a change like any other: before the record.
    if (focused_) WatchHeldTriggers();
    // Comes before the script plays, so that device changes of the past frame are in the timeline
    // before the script's writes are added.
    RecordChanges(world);
    script_.BeginFrame(world.clock());
    // Clicks left over from physics steps were due before this frame's own, so they are raised
    // first.
    for (const std::string& name : stepClicks_) RaiseClick(name);
    stepClicks_.clear();
    PlayScriptTo(world.clock().time, /*inStep=*/false);
    // The move leaves current_ unspecified, which is fine only because the next line assigns all
    // of it.
    previous_ = std::move(current_);
    current_ = live_;
    ignored_.Apply(live_, current_);
    usedKeys_.reset();
    usedPadButtons_.reset();
    ++frameCount_;
    frameTime_ = world.clock().unscaledTime;
    // Must follow the latch: applied earlier, a tap between two frames would never be seen as
    // down.
    ApplyHeldReleases();
    live_.mouse.delta = {};
}

// The window's events of this frame take their places within the frame's
// stretch of game time by the real time they came at; a change that came
// with no time (a write by a test or a tool) counts from the frame's start.
void InputSystem::RecordChanges(const World& world) {
    const Clock& c = world.clock();
    const double start = c.time - c.deltaTime;
    const std::uint32_t now = ticks_ ? ticks_() : 0;
    // Zero on the first frame, without an event clock, or when no tick has passed; the events then
    // all land on the frame's start.
    const double span = lastTicks_ != 0 && now > lastTicks_ ? static_cast<double>(now - lastTicks_) : 0.0;
    for (const Pending& p : pending_) {
        // Signed, because an event may be stamped before the last latch, and an unsigned
        // difference would wrap to a huge value. Example: a frame from 9.98 s to 10.00 s with
        // ticks from 1000 to 1020 puts an event stamped 1005 at share 0.25, so at 9.985 s.
        const double since = static_cast<double>(static_cast<std::int64_t>(p.timestamp) - lastTicks_);
        const double share = span > 0.0 ? std::clamp(since / span, 0.0, 1.0) : 0.0;
        timeline_.Record(start + share * c.deltaTime, p.state);
    }
    pending_.clear();
    lastTicks_ = now;
    const InputState raw = Raw();
    // Direct writes to live_ queue nothing, so they are found here by comparing with the newest
    // recorded state.
    if (!InputTimeline::SameControls(raw, timeline_.latest())) timeline_.Record(start, raw);
}

// A script's clicks press UI controls, which belong to frames: one due
// inside a physics step waits for the next frame.
void InputSystem::PlayScriptTo(double gameTime, bool inStep) {
    script_.AdvanceTo(gameTime, [&](const InputScript::Entry& e, double at) {
        if (e.control) {
            e.control->Write(live_, e.value);
            // Recorded at the entry's own time rather than the frame's, so the step that takes the
            // line does not depend on the frame rate.
            timeline_.Record(at, Raw());
        } else if (inStep) {
            stepClicks_.push_back(e.click);
        } else {
            RaiseClick(e.click);
        }
    });
}

void InputSystem::RaiseClick(const std::string& name) {
    if (clickRequested.empty())
        Log::Warning("click " + name + ": nothing in this run presses controls");
    else
        clickRequested.Invoke(name);
}

// Script lines due by this step go into the timeline before it is latched. Held controls are
// masked next, and a replayed state then replaces the result whole.
void InputSystem::BeginFixedStep(World& world) {
    const Clock& c = world.clock();
    clock_ = &c;
    if (replaying()) replayStepBegins.Invoke(replayStep_);
    PlayScriptTo(c.fixedTime, /*inStep=*/true);
    stepPrevious_ = std::move(stepCurrent_);
    stepCurrent_ = timeline_.Latch(c.fixedTime);
    // What a menu used (the A that resumed the game) stays let go in the
    // steps too, where the car reads it.
    ignored_.Apply(live_, stepCurrent_);
    // The counter moves on only here, so the event above and this line speak of the same step.
    // After the last recorded step replaying() turns false and the latched device state stands.
    if (replaying()) stepCurrent_ = replay_->At(replayStep_++);
    // Added last, so a recording holds exactly what the step's rules read, replayed states
    // included.
    if (recording_) recording_->Add(stepCurrent_);
    ++stepCount_;
    stepTime_ = c.fixedUnscaledTime;
}

void InputSystem::Replay(InputRecording recording) {
    replay_ = std::move(recording);
    replayStep_ = 0;
}

void InputSystem::SetReplayedOverrides(std::optional<std::vector<InputBindingOverrides::Entry>> entries) {
    if (!entries) {
        replayedOverrides_.reset();
        return;
    }
    // The set is created once and later calls only replace its entries. It takes over the reserved
    // list of the player's set before any entry is assigned.
    if (!replayedOverrides_) replayedOverrides_.emplace().Reserve(overrides_.reserved());
    replayedOverrides_->Assign(std::move(*entries));
}

// Compared pad by pad, so a press on one pad counts even while another holds the same button. A
// pad missing from the previous state counts as let go there. Used presses are ignored inside a
// step, as the marks belong to the frame.
bool InputSystem::GetPadButtonDown(Gamepad::Button button) const {
    if (!InStep() && usedPadButtons_.test(static_cast<std::size_t>(button))) return false;
    for (const Gamepad& pad : state().gamepads) {
        const Gamepad* before = previousState().FindGamepad(pad.instanceId);
        if (pad.IsDown(button) && !(before && before->IsDown(button))) return true;
    }
    return false;
}

// Writes the live state only; the next BeginFrame latches it and puts it in the timeline.
bool InputSystem::SetControl(std::string_view path, Vector2 value) {
    const auto control = InputControl::Parse(path);
    if (control) control->Write(live_, value);
    return control.has_value();
}

// Names already warned about are remembered, since readers tend to ask for the same axis every
// frame.
std::optional<float> InputSystem::Axis(std::string_view name, const InputState& state) const {
    const auto value = InputAxes::Read(name, state);
    if (!value && std::find(unknownAxes_.begin(), unknownAxes_.end(), name) == unknownAxes_.end()) {
        unknownAxes_.emplace_back(name);
        Log::Warning("Input axis \"" + std::string(name) + "\" is not set up");
    }
    return value;
}

float InputSystem::GetAxis(std::string_view name) const { return Axis(name, state()).value_or(0.0f); }

// The size of the value counts, so an axis pushed to -0.7 is a pressed button too.
bool InputSystem::GetButton(std::string_view name) const { return std::fabs(GetAxis(name)) >= 0.5f; }

// Going from 0.3 to 0.6 is a new press. Going from 1 straight to -1 between two latches is not, as
// both are beyond 0.5 in size.
bool InputSystem::GetButtonDown(std::string_view name) const {
    return GetButton(name) && std::fabs(Axis(name, previousState()).value_or(0.0f)) < 0.5f;
}

}  // namespace eng
