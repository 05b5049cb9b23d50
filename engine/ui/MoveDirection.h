#pragma once

namespace eng {

// A step of keyboard or gamepad navigation between UI controls.
enum class MoveDirection { Left, Right, Up, Down };

}  // namespace eng
