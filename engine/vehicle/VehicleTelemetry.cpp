#include "engine/vehicle/VehicleTelemetry.h"

#include <cstdio>

namespace eng {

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
        wheels += g ? '1' : '0';
        count += g ? 1 : 0;
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "Speed %.1f km/h\nWheels %d/%zu %s\nInput steer %.2f throttle %.2f brake %.2f handbrake %.2f",
                  static_cast<double>(r.speedKmh), count, r.grounded.size(), wheels.c_str(), static_cast<double>(r.steer),
                  static_cast<double>(r.throttle), static_cast<double>(r.brake), static_cast<double>(r.handbrake));
    return buf;
}

}  // namespace eng
