#pragma once

#include <optional>
#include <string_view>

namespace eng {

struct InputState;

// The named axes and buttons of the classic input manager, with their
// usual bindings:
//   "Horizontal"  a/d, left/right arrows, gamepad left stick x
//   "Vertical"    s/w, down/up arrows, gamepad left stick y
//   "Jump"        space, gamepad south button
//   "Keyboard Handbrake"  space only, for games whose pad jumps on the south button
//   "Fire1"       left ctrl, left mouse button
//   "Fire2"       left alt, right mouse button
//   "Fire3"       left shift, middle mouse button
//   "Submit"      enter, keypad enter, gamepad south button
//   "Cancel"      escape, gamepad east button
//   "Mouse X"     mouse movement right, "Mouse Y" mouse movement up (0.1 per pixel)
// Axes are read raw: a key reads its full value in the frame it goes down.
// Of several bindings the one furthest from zero gives the value.
class InputAxes {
public:
    // None for a name that is not one of the axes above.
    static std::optional<float> Read(std::string_view name, const InputState& state);
};

}  // namespace eng
