#pragma once

#include <string>
#include <vector>

namespace eng {

// A control scheme of an action asset: a named binding group and the device
// layouts it asks for ("<Keyboard>", "<Gamepad>").
struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<std::string> devices;
};

}  // namespace eng
