#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Component;

// Delayed and repeating calls on components, timed in game time. Due calls
// run once per frame after Update (those on the fixed clock after each
// physics step instead), in the order they were scheduled; a call whose
// component is gone or inactive is skipped, and a destroyed component's
// calls are dropped.
class InvokeScheduler {
public:
    enum class Clock { Frame, Fixed };

    int Schedule(Component& owner, std::function<void()> fn, double firstTime, float period,
                 Clock clock = Clock::Frame);
    void Cancel(int id);
    void CancelAll(const Component& owner);
    bool Has(const Component& owner) const;
    // The frame's pass: calls on the frame clock due by `now`.
    void Tick(double now) { Run(now, Clock::Frame); }
    // A physics step's pass: calls on the fixed clock due by the step's time.
    void TickFixed(double stepTime) { Run(stepTime, Clock::Fixed); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int id;
        Handle<Component> owner;
        std::function<void()> fn;
        double next;
        float period;
        Clock clock;
        bool cancelled = false;
    };
    void Run(double now, Clock clock);
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace eng
