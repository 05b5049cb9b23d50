#pragma once

#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Component;

// Delayed and repeating calls on components, timed in game time. Due calls
// run once per frame after Update, in the order they were scheduled; a call
// whose component is gone or inactive is skipped, and a destroyed
// component's calls are dropped.
class InvokeScheduler {
public:
    int Schedule(Component& owner, std::function<void()> fn, double firstTime, float period);
    void Cancel(int id);
    void CancelAll(const Component& owner);
    bool Has(const Component& owner) const;
    void Tick(double now);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int id;
        Handle<Component> owner;
        std::function<void()> fn;
        double next;
        float period;
        bool cancelled = false;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace eng
