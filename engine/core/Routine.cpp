#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace eng {
namespace detail {
namespace {
// A field of the current world's clock; a clock at rest outside any world.
template <class T>
T Read(T Clock::*field) {
    const World* w = World::current();
    return w ? w->clock().*field : T{};
}
}  // namespace

double GameTimeNow() { return Read(&Clock::time); }
double RealTimeNow() { return Read(&Clock::unscaledTime); }
long FrameNow() { return Read(&Clock::frameCount); }
double FixedTimeNow() { return Read(&Clock::fixedTime); }
double FixedRealTimeNow() { return Read(&Clock::fixedUnscaledTime); }
long FixedStepNow() { return Read(&Clock::fixedStepCount); }

}  // namespace detail

void Routine::Resume() {
    // The leaf is empty until the first wait, so the first call starts the routine's own
    // coroutine.
    std::coroutine_handle<> leaf = state().leaf;
    if (leaf && !leaf.done())
        leaf.resume();
    else
        handle_.resume();
    if (handle_.done() && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

}  // namespace eng
