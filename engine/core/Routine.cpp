/*
 * Supplies the clock values that awaitables measure from, zero when no world is current, and
 * resumes a routine at its innermost suspended coroutine.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace eng {
namespace detail {

double GameTimeNow() {
    const World* w = World::current();
    return w ? w->clock().time : 0.0;
}

double RealTimeNow() {
    const World* w = World::current();
    return w ? w->clock().unscaledTime : 0.0;
}

long FrameNow() {
    const World* w = World::current();
    return w ? w->clock().frameCount : 0;
}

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
