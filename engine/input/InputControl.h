#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace eng {

struct InputState;

// One control of a device, named by a path such as "<Keyboard>/space",
// "<Gamepad>/leftStick", "<Gamepad>/dpad/up", "<Mouse>/position" or
// "<Touchscreen>/touch0/position". A control reads a button (0 or 1), an
// axis or a 2D vector from an input state; a control of a device kind with
// several devices present (two gamepads) reads the most actuated one.
// Scripts and tests write values through the same paths.
class InputControl {
public:
    enum class Device { Keyboard, Gamepad, Mouse, Touchscreen, Accelerometer };

    // None when the path names no control this engine knows.
    static std::optional<InputControl> Parse(std::string_view path);

    Device device() const { return device_; }
    bool isVector() const { return vector_; }
    const std::string& path() const { return path_; }

    // Scalars read in x, with y zero.
    Vector2 Read(const InputState& state) const;
    float Magnitude(const InputState& state) const;
    // Sets the control in `state`; a button is down from 0.5. The value is
    // first brought within what the real device reports (InDeviceRange).
    // Gamepad controls go to the scripted pad (connected on the first
    // write), so a real pad's events never undo them.
    void Write(InputState& state, Vector2 value) const;
    // Buttons and triggers 0..1, stick axes -1..1 with the whole stick
    // inside the unit circle, the d-pad -1..1, pointer positions within
    // SDL's pixel range, acceleration within ±16 g; not-a-number reads 0.
    Vector2 InDeviceRange(Vector2 value) const;

    // Parts of a control a path may name after the control itself.
    enum class Part { Whole, X, Y, Up, Down, Left, Right, Press, Position };

private:
    InputControl() = default;
    static std::optional<InputControl> ParseKeyboard(std::string_view rest);
    static std::optional<InputControl> ParseGamepad(std::string_view rest);
    static std::optional<InputControl> ParseMouse(std::string_view rest);
    static std::optional<InputControl> ParseTouchscreen(std::string_view rest);
    static std::optional<InputControl> ParseAccelerometer(std::string_view rest);

    Vector2 ReadGamepad(const InputState& state) const;
    Vector2 ReadTouch(const InputState& state) const;
    void WriteGamepad(InputState& state, Vector2 value) const;
    void WriteTouch(InputState& state, Vector2 value) const;

    Device device_ = Device::Keyboard;
    int code_ = 0;  // key, button or stick, by device
    Part part_ = Part::Whole;
    bool vector_ = false;
    std::string path_;
};

}  // namespace eng
