#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace eng {
class Text;
class VehicleTelemetry;
}  // namespace eng

// Shows the car's telemetry (speed, grounded wheels, inputs) on a HUD
// label while it is toggled on with a key; hidden by default.
class TelemetryLabel : public eng::Component {
public:
    eng::Handle<eng::VehicleTelemetry> telemetry;
    eng::Handle<eng::Text> label;
    eng::Key toggleKey = eng::Key::F3;

    void Start() override;
    void Update() override;

private:
    void Show(bool visible);
};
