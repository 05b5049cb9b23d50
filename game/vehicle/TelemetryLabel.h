#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace eng {
class Image;
class Text;
class VehicleTelemetry;
}  // namespace eng

// Shows the car's telemetry (speed, grounded wheels, inputs) on a HUD
// label over a dark backing panel, so it reads over a bright sky, while it
// is toggled on with a key; hidden by default.
class TelemetryLabel : public eng::Component {
public:
    eng::Handle<eng::VehicleTelemetry> telemetry;
    eng::Handle<eng::Text> label;
    eng::Handle<eng::Image> panel;
    eng::Key toggleKey = eng::Key::F3;

    void Start() override;
    void Update() override;

private:
    void Show(bool visible);
};
