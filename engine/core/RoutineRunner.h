#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

class Component;
struct Clock;

// Keeps every running routine of a world and resumes those whose wait is
// met, once per frame after Update, and those waiting on the fixed clock
// after each physics step. A routine that is stopped while it runs
// is ended as soon as it next yields, never under its own feet.
class RoutineRunner {
public:
    // Runs the routine to its first wait; returns its id, or 0 if it ended.
    int Start(Component& owner, Routine routine);
    void Stop(int id);
    void StopAll(const Component& owner);
    void Tick(const Clock& clock);
    void TickFixed(const Clock& clock);
    bool IsRunning(int id) const;
    std::size_t size() const { return entries_.size(); }
    void Clear();

private:
    struct Entry {
        int id;
        Handle<Component> owner;
        Routine routine;
        bool stopped = false;
    };
    static bool Ready(const RoutineWait& wait, const Clock& clock);
    static bool ReadyAtStep(const RoutineWait& wait, const Clock& clock);
    template <class ReadyFn>
    void ResumeReady(const Clock& clock, ReadyFn ready);
    // Resumes and reports failures; false once the routine is over.
    static bool Advance(Entry& e);
    void Sweep();

    // Boxed so that an entry stays put while its routine starts others.
    std::vector<std::unique_ptr<Entry>> entries_;
    int nextId_ = 1;
    int running_ = 0;  // > 0 while a routine's code is on the stack
};

}  // namespace eng
