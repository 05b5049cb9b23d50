/*
 * Steps the tweens of a world in the order they were added and drops those that are over. Add
 * stamps a tween with the current frame, and AfterUpdate compares that stamp with the world's
 * clock. Kill and KillAll just mark tweens; their entries stay in the list until the next
 * AfterUpdate erases them, so indices hold even when a callback kills tweens during a pass.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

// A tween taken over by a sequence no longer counts here, so its entry is erased and the sequence
// alone drives it.
bool TweenSystem::Running(const Entry& e) { return e.tween->IsActive() && !e.tween->inSequence(); }

Tween& TweenSystem::Add(std::shared_ptr<Tween> tween) {
    Tween& ref = *tween;
    tweens_.push_back({std::move(tween), Time::frameCount()});
    return ref;
}

void TweenSystem::AfterUpdate(World& world) {
    const Clock& clock = world.clock();
    // By index: callbacks may add tweens, which join this pass at the end.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<Tween> tween = tweens_[i].tween;  // kept alive through its own callbacks
        if (!Running(tweens_[i])) continue;
        if (tween->TargetGone()) {
            tween->Abandon();
            continue;
        }
        const bool fresh = tweens_[i].frame == clock.frameCount;
        // A zero step still renders, which puts the start value on screen in the frame the tween
        // was made.
        tween->Advance(fresh ? 0.0f : clock.deltaTime, fresh ? 0.0f : clock.unscaledDeltaTime);
    }
    std::erase_if(tweens_, [](const Entry& e) { return !Running(e); });
}

int TweenSystem::Kill(ObjectId target, bool complete) {
    int killed = 0;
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
