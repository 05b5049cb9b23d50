/*
 * Holds the running tweens in the order they were added and advances them in two separate passes,
 * one per frame and one per physics step. Entries that are over stay in the list until the end of
 * a pass, so killing from a callback never shifts the indices of a loop in progress.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

// A tween taken over by a sequence fails this test, so the next pass drops its entry and the
// system no longer advances it.
bool TweenSystem::Running(const Entry& e) { return e.tween->IsActive() && !e.tween->inSequence(); }

Tween& TweenSystem::Add(std::shared_ptr<Tween> tween) {
    Tween& ref = *tween;
    const World* world = World::current();
    tweens_.push_back({std::move(tween), Time::frameCount(), world ? world->clock().fixedStepCount : 0});
    return ref;
}

void TweenSystem::AfterUpdate(World& world) {
    const Clock& clock = world.clock();
    Pass(false, clock.deltaTime, clock.unscaledDeltaTime,
         [&clock](const Entry& e) { return e.frame == clock.frameCount; });
}

// A step's real length is its game length over the time scale.
void TweenSystem::FixedStep(World& world, float step) {
    const Clock& clock = world.clock();
    // A 0.02 s step at time scale 0.5 took 0.04 s of real time; a scale of 0 would divide by zero,
    // so the step is used as it is.
    const float real = clock.timeScale > 0.0f ? step / clock.timeScale : step;
    Pass(true, step, real, [&clock](const Entry& e) { return e.step == clock.fixedStepCount; });
}

template <class Fresh>
void TweenSystem::Pass(bool fixed, float gameDelta, float realDelta, Fresh fresh) {
    // By index: callbacks may add tweens, which join this pass at the end.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> tween = tweens_[i].tween;  // kept alive through its own callbacks
        if (!Running(tweens_[i]) || tween->fixedUpdate() != fixed) continue;
        if (tween->TargetGone()) {
            tween->Abandon();
            continue;
        }
        const bool isFresh = fresh(tweens_[i]);
        // A zero delta still goes through Goto, which is how a new tween without a delay reads and
        // shows its start.
        tween->Advance(isFresh ? 0.0f : gameDelta, isFresh ? 0.0f : realDelta);
    }
    std::erase_if(tweens_, [](const Entry& e) { return !Running(e); });
}

int TweenSystem::Kill(ObjectId target, bool complete) {
    int killed = 0;
    // By index with the size read again each round, since a completion callback may add tweens and
    // reallocate the vector.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> tween = tweens_[i].tween;
        if (!Running(tweens_[i]) || !tween->Targets(target)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> tween = tweens_[i].tween;
        if (Running(tweens_[i])) tween->Kill(complete);
    }
}

bool TweenSystem::IsTweening(ObjectId target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const Entry& e) { return Running(e) && e.tween->Targets(target); });
}

std::size_t TweenSystem::size() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), Running));
}

}  // namespace eng
