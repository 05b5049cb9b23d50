#pragma once

#include <atomic>
#include <cstdint>

namespace eng::bt {

// A number that grows with every call: the creation order of bodies and
// colliders. Unlike slot indices it is never reused, so what is sorted by
// it (contact events, trigger pairs) comes out the same way on every run.
inline std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

}  // namespace eng::bt
