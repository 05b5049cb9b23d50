#pragma once

#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/math/Vector3.h"

namespace eng {

// Everything the devices report at one moment, as a plain value: the input
// system keeps a live copy that device events change and latches it once
// per frame, so every reader of a frame sees the same values.
struct InputState {
    Keyboard keyboard;
    Mouse mouse;
    Touchscreen touchscreen;
    std::vector<Gamepad> gamepads;  // in the order they were connected
    // The device's acceleration in units of g, x to the right of the screen;
    // zero on machines without an accelerometer.
    Vector3 acceleration;

    Gamepad* FindGamepad(int instanceId) {
        for (Gamepad& g : gamepads)
            if (g.instanceId == instanceId) return &g;
        return nullptr;
    }
    const Gamepad* FindGamepad(int instanceId) const { return const_cast<InputState*>(this)->FindGamepad(instanceId); }
};

}  // namespace eng
