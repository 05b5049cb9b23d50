#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Transform;
class World;
}  // namespace eng

// The car's pose at the end of a run, as one log line with a hash of its
// exact bits: two runs of the same input script and seed must end on the
// same line.
class CarStateLog {
public:
    // FNV-1a over the bit patterns of the position and rotation.
    static std::uint64_t Hash(const eng::Transform& car);
    static std::string Describe(const eng::Transform& car);
    // Logs "Car state at exit: ..." for the first rocket car of the world,
    // or nothing when it has none.
    static void Write(const eng::World& world);
};
