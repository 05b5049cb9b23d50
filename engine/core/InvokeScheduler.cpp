#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace eng {

int InvokeScheduler::Schedule(Component& owner, std::function<void()> fn, double firstTime, float period, Clock clock) {
    entries_.push_back({nextId_, &owner, std::move(fn), firstTime, period, clock});
    return nextId_++;
}

void InvokeScheduler::Cancel(int id) {
    for (Entry& e : entries_)
        if (e.id == id) e.cancelled = true;
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner.get() == &owner) e.cancelled = true;
}

bool InvokeScheduler::Has(const Component& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.cancelled && e.owner.get() == &owner; });
}

void InvokeScheduler::Run(double now, Clock clock) {
    // Float sums of the physics step fall a hair short of round times.
    const double tolerance = clock == Clock::Fixed ? 1e-6 : 1e-9;
    // Index loop over the calls known at the start: a call may schedule
    // more, which wait for the next pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].clock != clock || entries_[i].next > now + tolerance) continue;
        Component* owner = entries_[i].owner.get();
        if (!owner) {
            entries_[i].cancelled = true;
            continue;
        }
        if (!owner->gameObject().activeInHierarchy()) continue;
        if (entries_[i].period > 0.0f)
            entries_[i].next += entries_[i].period;
        else
            entries_[i].cancelled = true;
        std::function<void()> fn = entries_[i].fn;  // the call may grow the list
        fn();
    }
    std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace eng
