#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/vehicle/VehicleController.h"

namespace eng {

// A read-out of a vehicle for tuning and debugging: speed, which wheels
// touch the ground and the driving inputs. It produces the text a UI
// label shows; the game binds a key to Toggle().
class VehicleTelemetry : public Component {
public:
    struct Reading {
        float speedKmh = 0.0f;       // signed, negative backwards
        std::vector<bool> grounded;  // in wheel order
        float steer = 0.0f, throttle = 0.0f, brake = 0.0f, handbrake = 0.0f;
    };

    Handle<VehicleController> target;
    bool visible = false;

    void Toggle() { visible = !visible; }
    // Zeros and no wheels when there is no target.
    Reading Read() const;
    // Lines of "Speed", "Wheels" (1 = grounded, in wheel order) and
    // "Input"; "No vehicle" without a target.
    std::string Text() const;
};

}  // namespace eng
