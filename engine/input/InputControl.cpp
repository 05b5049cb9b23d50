/*
 * Turns paths such as "<Gamepad>/leftStick/up" into control values that read from and write to an
 * input state. Parse picks the device by its layout name and leaves the rest to that device's
 * parser, which fills in the code, the part and whether the control is a vector. Reading and
 * writing switch on the same fields, so a new control has to be handled in the parser, the reader,
 * the writer and the range check. A scalar travels in the x of a Vector2; a vector uses both
 * components.
 */
#include "engine/input/InputControl.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/input/ControlName.h"
#include "engine/input/InputState.h"

namespace eng {
namespace {

// Codes for gamepad controls that are not buttons. They must stay at or above
// Gamepad::Button::Count, because ReadGamepad and WriteGamepad take any lower code for a button.
constexpr int kLeftStick = 100;
constexpr int kRightStick = 101;
constexpr int kDpad = 102;
constexpr int kLeftTrigger = 103;
constexpr int kRightTrigger = 104;
// These may repeat the gamepad's numbers, since a code is only read together with its device. Both
// must stay above the mouse button values, as ParseMouse treats every code from kMousePosition up
// as a vector.
constexpr int kMousePosition = 100;
constexpr int kMouseDelta = 101;
// Lies outside the touch indices 0 to 9, so it cannot be mistaken for one finger.
constexpr int kAnyTouch = -1;
constexpr int kMaxTouches = 10;

struct PartName {
    InputControl::Part part;
    std::string_view name;
};
constexpr std::array kStickParts{
    PartName{InputControl::Part::X, "x"},       PartName{InputControl::Part::Y, "y"},
    PartName{InputControl::Part::Up, "up"},     PartName{InputControl::Part::Down, "down"},
    PartName{InputControl::Part::Left, "left"}, PartName{InputControl::Part::Right, "right"},
};

// Splits "name/rest" into its first segment and the remainder.
std::pair<std::string_view, std::string_view> Head(std::string_view s) {
    // Only the first slash counts: "leftStick/up" gives "leftStick" and "up". Without a slash the
    // remainder is empty, and "leftStick/" gives the same result as "leftStick".
    const std::size_t slash = s.find('/');
    if (slash == std::string_view::npos) return {s, {}};
    return {s.substr(0, slash), s.substr(slash + 1)};
}

float Scalar(bool down) { return down ? 1.0f : 0.0f; }
// Keys and buttons are written through this threshold: 0.5 presses, 0.49 releases.
bool Down(Vector2 v) { return v.x >= 0.5f; }

Vector2 StickPart(Vector2 stick, InputControl::Part part) {
    switch (part) {
        case InputControl::Part::X: return {stick.x, 0.0f};
        case InputControl::Part::Y: return {stick.y, 0.0f};
        case InputControl::Part::Up: return {std::max(0.0f, stick.y), 0.0f};
        case InputControl::Part::Down: return {std::max(0.0f, -stick.y), 0.0f};
        case InputControl::Part::Left: return {std::max(0.0f, -stick.x), 0.0f};
        case InputControl::Part::Right: return {std::max(0.0f, stick.x), 0.0f};
        default: return stick;
    }
}

// The reverse of StickPart: Down 0.7 sets y to -0.7 and leaves x alone. Opposite directions share
// an axis and the last write wins, so Down 0 written after Up 1 brings y back to 0.
void WriteStickPart(Vector2& stick, InputControl::Part part, Vector2 value) {
    switch (part) {
        case InputControl::Part::X: stick.x = value.x; break;
        case InputControl::Part::Y: stick.y = value.x; break;
        case InputControl::Part::Up: stick.y = value.x; break;
        case InputControl::Part::Down: stick.y = -value.x; break;
        case InputControl::Part::Left: stick.x = -value.x; break;
        case InputControl::Part::Right: stick.x = value.x; break;
        default: stick = value; break;
    }
}

// Pointer coordinates in window pixels as SDL can report them.
constexpr float kMaxPixels = 32767.0f;
// What a phone's accelerometer can measure, in g.
constexpr float kMaxAcceleration = 16.0f;

Vector2 ClampEach(Vector2 v, float low, float high) { return {std::clamp(v.x, low, high), std::clamp(v.y, low, high)}; }

// A stick reports each axis in -1..1 and never leaves the unit circle.
Vector2 StickRange(Vector2 v) {
    // Clamping comes before shortening, which changes the result: (3, 0.5) becomes (1, 0.5) and
    // then about (0.89, 0.45), where shortening alone would give about (0.99, 0.16). A full
    // diagonal (1, 1) ends near (0.71, 0.71).
    v = ClampEach(v, -1.0f, 1.0f);
    const float length = v.magnitude();
    return length > 1.0f ? v / length : v;
}

}  // namespace

std::optional<InputControl> InputControl::Parse(std::string_view path) {
    if (path.empty() || path.front() != '<') return std::nullopt;
    // In "<Keyboard>/w" the mark is found at index 9, so the layout is the 8 characters after '<'
    // and the rest starts at index 11.
    const std::size_t close = path.find(">/");
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view layout = path.substr(1, close - 1);
    const std::string_view rest = path.substr(close + 2);
    std::optional<InputControl> control;
    if (ControlName::Equal(layout, "Keyboard"))
        control = ParseKeyboard(rest);
    else if (ControlName::Equal(layout, "Gamepad"))
        control = ParseGamepad(rest);
    else if (ControlName::Equal(layout, "Mouse"))
        control = ParseMouse(rest);
    else if (ControlName::Equal(layout, "Touchscreen"))
        control = ParseTouchscreen(rest);
    else if (ControlName::Equal(layout, "Accelerometer"))
        control = ParseAccelerometer(rest);
    // Keeps the path as the caller spelled it, not a normalised form.
    if (control) control->path_ = std::string(path);
    return control;
}

std::optional<InputControl> InputControl::ParseKeyboard(std::string_view rest) {
    const std::optional<Key> key = Keyboard::FromName(rest);
    if (!key) return std::nullopt;
    InputControl c;
    c.device_ = Device::Keyboard;
    c.code_ = static_cast<int>(*key);
    return c;
}

std::optional<InputControl> InputControl::ParseGamepad(std::string_view rest) {
    InputControl c;
    c.device_ = Device::Gamepad;
    // Button names are tried on the whole remainder, slash included, before it is split. After
    // that a slash is accepted only behind one of the sticks.
    if (const auto button = Gamepad::ButtonFromName(rest)) {
        c.code_ = static_cast<int>(*button);
        return c;
    }
    const auto [name, part] = Head(rest);
    if (part.empty()) {
        if (ControlName::Equal(name, "leftTrigger"))
            c.code_ = kLeftTrigger;
        else if (ControlName::Equal(name, "rightTrigger"))
            c.code_ = kRightTrigger;
        else if (ControlName::Equal(name, "dpad"))
            c.code_ = kDpad;
        else if (ControlName::Equal(name, "leftStick"))
            c.code_ = kLeftStick;
        else if (ControlName::Equal(name, "rightStick"))
            c.code_ = kRightStick;
        else
            return std::nullopt;
        // The flag decides how strength is measured: by length for the sticks and dpad, by the
        // size of x for the triggers.
        c.vector_ = c.code_ == kDpad || c.code_ == kLeftStick || c.code_ == kRightStick;
        return c;
    }
    if (ControlName::Equal(name, "leftStick"))
        c.code_ = kLeftStick;
    else if (ControlName::Equal(name, "rightStick"))
        c.code_ = kRightStick;
    else
        return std::nullopt;
    for (const PartName& p : kStickParts)
        if (ControlName::Equal(p.name, part)) {
            c.part_ = p.part;
            return c;
        }
    return std::nullopt;
}

std::optional<InputControl> InputControl::ParseMouse(std::string_view rest) {
    InputControl c;
    c.device_ = Device::Mouse;
    if (ControlName::Equal(rest, "leftButton"))
        c.code_ = static_cast<int>(Mouse::Button::Left);
    else if (ControlName::Equal(rest, "rightButton"))
        c.code_ = static_cast<int>(Mouse::Button::Right);
    else if (ControlName::Equal(rest, "middleButton"))
        c.code_ = static_cast<int>(Mouse::Button::Middle);
    else if (ControlName::Equal(rest, "position"))
        c.code_ = kMousePosition;
    else if (ControlName::Equal(rest, "delta"))
        c.code_ = kMouseDelta;
    else
        return std::nullopt;
    c.vector_ = c.code_ >= kMousePosition;
    return c;
}

std::optional<InputControl> InputControl::ParseTouchscreen(std::string_view rest) {
    InputControl c;
    c.device_ = Device::Touchscreen;
    // Press is the part unless "position" is named below; the "press" path returns early and
    // relies on it.
    c.part_ = Part::Press;
    if (ControlName::Equal(rest, "press")) {
        c.code_ = kAnyTouch;
        return c;
    }
    const auto [touch, part] = Head(rest);
    if (ControlName::Equal(touch, "primaryTouch")) {
        c.code_ = 0;
    } else {
        // Asks for "touch" and at least one more character, so there is something to parse.
        // "touch3/position" leaves "3" and gives code 3.
        if (touch.size() < 6 || !ControlName::Equal(touch.substr(0, 5), "touch")) return std::nullopt;
        const std::string_view digits = touch.substr(5);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), c.code_);
        // The whole text must be a number from 0 to 9, so "touch2a" and "touch10" fail. The lower
        // bound is needed because from_chars accepts a minus sign, and "touch-1" would otherwise
        // become kAnyTouch.
        if (error != std::errc{} || end != digits.data() + digits.size() || c.code_ < 0 || c.code_ >= kMaxTouches)
            return std::nullopt;
    }
    // A touch needs a part: "touch3" alone is refused, as its empty part is neither position nor
    // press.
    if (ControlName::Equal(part, "position"))
        c.part_ = Part::Position;
    else if (!ControlName::Equal(part, "press"))
        return std::nullopt;
    c.vector_ = c.part_ == Part::Position;
    return c;
}

// The code is the axis index that Read and Write choose a component by. "acceleration" without an
// axis is refused, so no path yields the whole vector.
std::optional<InputControl> InputControl::ParseAccelerometer(std::string_view rest) {
    const auto [name, axis] = Head(rest);
    if (!ControlName::Equal(name, "acceleration")) return std::nullopt;
    InputControl c;
    c.device_ = Device::Accelerometer;
    if (ControlName::Equal(axis, "x"))
        c.code_ = 0;
    else if (ControlName::Equal(axis, "y"))
        c.code_ = 1;
    else if (ControlName::Equal(axis, "z"))
        c.code_ = 2;
    else
        return std::nullopt;
    return c;
}

Vector2 InputControl::Read(const InputState& state) const {
    switch (device_) {
        case Device::Keyboard: return {Scalar(state.keyboard.IsDown(static_cast<Key>(code_))), 0.0f};
        case Device::Gamepad: return ReadGamepad(state);
        case Device::Mouse:
            if (code_ == kMousePosition) return state.mouse.position;
            if (code_ == kMouseDelta) return state.mouse.delta;
            return {Scalar(state.mouse.IsDown(static_cast<Mouse::Button>(code_))), 0.0f};
        case Device::Touchscreen: return ReadTouch(state);
        case Device::Accelerometer: {
            const Vector3& a = state.acceleration;
            return {code_ == 0 ? a.x : code_ == 1 ? a.y : a.z, 0.0f};
        }
    }
    return {};
}

// Takes the size of x for a scalar, so a stick's X at -0.7 counts as 0.7.
float InputControl::Magnitude(const InputState& state) const {
    const Vector2 v = Read(state);
    return vector_ ? v.magnitude() : std::fabs(v.x);
}

Vector2 InputControl::ReadGamepad(const InputState& state) const {
    Vector2 best;
    // Starts below any real magnitude, so the first pad is taken even at rest. The pad pushed
    // furthest gives the whole value and pads are never mixed: x of 0.3 and -0.8 reads -0.8. On a
    // tie the earlier pad stays, and with no pads the default vector is returned.
    float bestMagnitude = -1.0f;
    for (const Gamepad& pad : state.gamepads) {
        Vector2 v;
        if (code_ < static_cast<int>(Gamepad::Button::Count))
            v = {Scalar(pad.IsDown(static_cast<Gamepad::Button>(code_))), 0};
        else if (code_ == kLeftTrigger)
            v = {pad.leftTrigger, 0.0f};
        else if (code_ == kRightTrigger)
            v = {pad.rightTrigger, 0.0f};
        else if (code_ == kDpad)
            v = pad.dpad();
        else
            v = StickPart(code_ == kLeftStick ? pad.leftStick : pad.rightStick, part_);
        const float m = vector_ ? v.magnitude() : std::fabs(v.x);
        if (m > bestMagnitude) {
            best = v;
            bestMagnitude = m;
        }
    }
    return best;
}

Vector2 InputControl::ReadTouch(const InputState& state) const {
    const auto& touches = state.touchscreen.touches();
    // Must come before the size test: kAnyTouch is -1, which would pass that test and then be used
    // as an index.
    if (code_ == kAnyTouch) return {Scalar(!touches.empty()), 0.0f};
    // A finger that is not down reads as the default value for press and position alike.
    if (code_ >= static_cast<int>(touches.size())) return {};
    return part_ == Part::Position ? touches[static_cast<std::size_t>(code_)].position : Vector2{1.0f, 0.0f};
}

Vector2 InputControl::InDeviceRange(Vector2 value) const {
    // A NaN would pass through std::clamp unchanged, because its comparisons are all false. One
    // bad component discards both.
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) return {};
    switch (device_) {
        case Device::Keyboard: return ClampEach(value, 0.0f, 1.0f);
        case Device::Gamepad:
            // A whole stick is held to the unit circle. A single part is a scalar, so each
            // component is only clamped to -1..1.
            if (code_ == kLeftStick || code_ == kRightStick)
                return part_ == Part::Whole ? StickRange(value) : ClampEach(value, -1.0f, 1.0f);
            // The dpad is signed on both axes; buttons and triggers run from 0 to 1.
            return code_ == kDpad ? ClampEach(value, -1.0f, 1.0f) : ClampEach(value, 0.0f, 1.0f);
        case Device::Mouse:
            if (code_ == kMousePosition) return ClampEach(value, 0.0f, kMaxPixels);
            if (code_ == kMouseDelta) return ClampEach(value, -kMaxPixels, kMaxPixels);
            return ClampEach(value, 0.0f, 1.0f);
        case Device::Touchscreen: return ClampEach(value, 0.0f, part_ == Part::Position ? kMaxPixels : 1.0f);
        case Device::Accelerometer: return ClampEach(value, -kMaxAcceleration, kMaxAcceleration);
    }
    return {};
}

// The range is applied once here, so WriteGamepad and WriteTouch rely on receiving a finite,
// limited value. Writing the mouse position does not change its delta, nor the other way round.
void InputControl::Write(InputState& state, Vector2 value) const {
    value = InDeviceRange(value);
    switch (device_) {
        case Device::Keyboard:
            state.keyboard.present = true;
            state.keyboard.Set(static_cast<Key>(code_), Down(value));
            break;
        case Device::Gamepad: WriteGamepad(state, value); break;
        case Device::Mouse:
            state.mouse.present = true;
            if (code_ == kMousePosition)
                state.mouse.position = value;
            else if (code_ == kMouseDelta)
                state.mouse.delta = value;
            else
                state.mouse.Set(static_cast<Mouse::Button>(code_), Down(value));
            break;
        case Device::Touchscreen: WriteTouch(state, value); break;
        // The conditional selects the component itself to assign to, so the other two axes keep
        // their values.
        case Device::Accelerometer:
            (code_ == 0 ? state.acceleration.x : code_ == 1 ? state.acceleration.y : state.acceleration.z) = value.x;
            break;
    }
}

void InputControl::WriteGamepad(InputState& state, Vector2 value) const {
    // Scripts play their own pad, so a real pad's events never undo them.
    Gamepad* pad = state.FindGamepad(Gamepad::kScriptedId);
    if (!pad) pad = &state.gamepads.emplace_back();
    if (code_ < static_cast<int>(Gamepad::Button::Count))
        pad->Set(static_cast<Gamepad::Button>(code_), Down(value));
    else if (code_ == kLeftTrigger)
        pad->leftTrigger = value.x;
    else if (code_ == kRightTrigger)
        pad->rightTrigger = value.x;
    else if (code_ == kDpad)
        pad->SetDpad(value);
    else
        WriteStickPart(code_ == kLeftStick ? pad->leftStick : pad->rightStick, part_, value);
}

void InputControl::WriteTouch(InputState& state, Vector2 value) const {
    Touchscreen& screen = state.touchscreen;
    if (code_ == kAnyTouch) {
        // Releasing lifts every finger. Pressing adds touch 0 only when no finger is down, so
        // touches already there are not moved.
        if (!Down(value))
            screen.ReleaseAll();
        else if (screen.touchCount() == 0)
            screen.Press(0, {});
        // Leaving here keeps -1 from being passed to the screen as a touch number.
        return;
    }
    if (part_ == Part::Position) {
        // Writing a position also puts the finger down; no separate press is needed.
        screen.Press(code_, value);
    } else if (Down(value)) {
        // A finger already down is pressed again at its own position, so writing the position and
        // then the press does not move it. A new one starts at the default position.
        const Touchscreen::Touch* t = screen.Find(code_);
        screen.Press(code_, t ? t->position : Vector2{});
    } else {
        screen.Release(code_);
    }
}

}  // namespace eng
