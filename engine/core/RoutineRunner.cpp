/*
 * Drives coroutines from their first leg to their end. Start runs a routine at once and stores it
 * only if it is still waiting; the frame pass and the physics-step pass then share one loop and
 * differ only in the test they apply to the stored wait. Stopping merely marks an entry, and Sweep
 * destroys marked entries once running_ shows that no routine code is on the stack.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

int RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
                     "' is inactive");
        return 0;
    }
    auto entry = std::make_unique<Entry>(Entry{nextId_++, &owner, std::move(routine)});
    ++running_;
    // Runs before the entry is stored, so a routine that ends or fails in its first leg never
    // joins the list. Ids begin at 1, which leaves 0 free to mean none.
    bool alive = Advance(*entry);
    --running_;
    if (!alive) return 0;
    int id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
}

void RoutineRunner::Stop(int id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
    Sweep();
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner.get() == &owner) e->stopped = true;
    Sweep();
}

bool RoutineRunner::IsRunning(int id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id && !e->stopped; });
}

void RoutineRunner::Tick(const Clock& clock) { ResumeReady(clock, &RoutineRunner::Ready); }

void RoutineRunner::TickFixed(const Clock& clock) { ResumeReady(clock, &RoutineRunner::ReadyAtStep); }

template <class ReadyFn>
void RoutineRunner::ResumeReady(const Clock& clock, ReadyFn ready) {
    ++running_;
    // Index loop: routines started meanwhile join at the end and wait for
    // their own condition from the next pass on.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        Component* owner = e.owner.get();
        // An inactive owner ends the routine for good; activating the object again does not resume
        // it.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (ready(e.routine.state().wait, clock) && !Advance(e)) e.stopped = true;
    }
    --running_;
    Sweep();
}

bool RoutineRunner::Ready(const RoutineWait& wait, const Clock& clock) {
    switch (wait.kind) {
        case RoutineWait::Kind::None: return true;
        // A wait begun in frame 7 is met from frame 8 on, never twice in one frame.
        case RoutineWait::Kind::NextFrame: return clock.frameCount > wait.frame;
        case RoutineWait::Kind::GameSeconds: return clock.time + 1e-9 >= wait.until;
        case RoutineWait::Kind::RealSeconds: return clock.unscaledTime + 1e-9 >= wait.until;
        case RoutineWait::Kind::Until: return wait.predicate && wait.predicate();
        case RoutineWait::Kind::FixedStep:
        case RoutineWait::Kind::FixedGameSeconds:
        case RoutineWait::Kind::FixedRealSeconds: return false;
    }
    return true;
}

// Float sums of the step fall a hair short of round times.
bool RoutineRunner::ReadyAtStep(const RoutineWait& wait, const Clock& clock) {
    // Fifty steps of 0.02f add up to about 0.99999998; without the tolerance a one-second wait
    // would take a fifty-first step.
    constexpr double kTolerance = 1e-6;
    switch (wait.kind) {
        case RoutineWait::Kind::FixedStep: return clock.fixedStepCount > wait.frame;
        case RoutineWait::Kind::FixedGameSeconds: return clock.fixedTime + kTolerance >= wait.until;
        case RoutineWait::Kind::FixedRealSeconds: return clock.fixedUnscaledTime + kTolerance >= wait.until;
        default: return false;
    }
}

// A std::exception rethrown by Resume is logged and ends this routine alone, so the pass goes on
// to the others.
bool RoutineRunner::Advance(Entry& e) {
    try {
        e.routine.Resume();
    } catch (const std::exception& ex) {
        Log::Error(std::string("A routine failed: ") + ex.what());
        return false;
    }
    return !e.routine.done();
}

void RoutineRunner::Sweep() {
    if (running_ > 0) return;
    // Take the stopped entries out before destroying their frames: a frame's
    // destructors may stop or start routines too.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if (e->stopped) dead.push_back(std::move(e));
    // Moving an entry out left a null pointer behind, so this drops exactly the stopped ones and
    // keeps the rest in order.
    std::erase(entries_, nullptr);
}

void RoutineRunner::Clear() {
    std::vector<std::unique_ptr<Entry>> dead;
    // The list is already empty when the frames are destroyed, so a destructor that calls back in
    // finds no dying entry.
    dead.swap(entries_);
}

}  // namespace eng
