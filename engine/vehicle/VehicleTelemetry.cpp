/*
 * Samples a vehicle's state and formats it as text for display. Text checks for a target, then
 * takes all its values from Read, so both show the same state, and small readings are rounded to a
 * plain zero on the way out.
 */
#include "engine/vehicle/VehicleTelemetry.h"

#include <cmath>
#include <cstdio>

namespace eng {
namespace {
// A reading that prints as zero prints without a sign: "-0.00" reads as
// a fault to whoever is tuning.
double Shown(float v, double resolution) { return std::fabs(v) < resolution * 0.5 ? 0.0 : static_cast<double>(v); }
}  // namespace

VehicleTelemetry::Reading VehicleTelemetry::Read() const {
    Reading r;
    const VehicleController* vc = target.get();
    if (!vc) return r;
    r.speedKmh = vc->speed() * 3.6f;
    for (const VehicleWheel& w : vc->wheels) r.grounded.push_back(w.grounded);
    r.steer = vc->steerInput();
    r.throttle = vc->throttleInput();
    r.brake = vc->brakeInput();
    r.handbrake = vc->handbrakeInput();
    return r;
}

std::string VehicleTelemetry::Text() const {
    if (!target) return "No vehicle";
    const Reading r = Read();
    std::string wheels;
    int count = 0;
    for (bool g : r.grounded) {
        // Two front wheels down out of four, listed first, read as "2/4 1100".
        wheels += g ? '1' : '0';
        count += g ? 1 : 0;
    }
    // snprintf cuts the text at this size, so a very long wheel list would lose the input line.
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "Speed %.1f km/h\nWheels %d/%zu %s\nInput steer %.2f throttle %.2f brake %.2f handbrake %.2f",
                  Shown(r.speedKmh, 0.1), count, r.grounded.size(), wheels.c_str(), Shown(r.steer, 0.01),
                  Shown(r.throttle, 0.01), Shown(r.brake, 0.01), Shown(r.handbrake, 0.01));
    return buf;
}

}  // namespace eng
