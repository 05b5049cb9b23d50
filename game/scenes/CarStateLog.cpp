/*
 * Reduces a car's pose to a hash and a readable line and logs that line. Write finds the car,
 * Describe formats it and Hash supplies the part that reveals differences too small for the
 * rounded numbers.
 */
#include "game/scenes/CarStateLog.h"

#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/vehicle/VehicleRocket.h"

std::uint64_t CarStateLog::Hash(const eng::Transform& car) {
    const eng::Vector3 p = car.position();
    const eng::Quaternion q = car.rotation();
    const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    std::uint64_t hash = 14695981039346656037ull;
    for (float v : values) {
        std::uint32_t bits = 0;
        // Copies the float's exact bits, so even 0.0 and -0.0 hash differently.
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Takes the low byte first by shifting, so the result does not depend on the machine's
            // byte order.
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

std::string CarStateLog::Describe(const eng::Transform& car) {
    const eng::Vector3 p = car.position();
    const eng::Vector3 e = car.eulerAngles();
    char text[160];
    // The size limit cuts an overlong line short instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "hash %016llx position (%.3f, %.3f, %.3f) euler (%.2f, %.2f, %.2f)",
                  static_cast<unsigned long long>(Hash(car)), p.x, p.y, p.z, e.x, e.y, e.z);
    return text;
}

void CarStateLog::Write(const eng::World& world) {
    if (const VehicleRocket* car = world.FindFirst<VehicleRocket>())
        eng::Log::Info("Car state at exit: " + Describe(car->transform()));
}
