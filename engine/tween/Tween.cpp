/*
 * Runs a tween's clock and turns it into calls on the derived class. Advance adds scaled time to
 * elapsed_, Goto calls Begin when the delay is first over, Locate converts the time since the
 * delay into a loop and a time within it, and Render shows that point. Callbacks run in the middle
 * of this and may kill the tween, so IsActive is checked again after them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {
Ease g_defaultEase = Ease::OutQuad;
}  // namespace

void Tween::SetDefaultEase(Ease ease) { g_defaultEase = ease; }
Ease Tween::defaultEase() { return g_defaultEase; }

Tween::Tween(float duration) : duration_(std::max(duration, 0.0f)), ease_(g_defaultEase) {}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? kForever : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale_ = std::max(scale, 0.0f);
    return *this;
}

Tween& Tween::SetFixedUpdate(bool fixed) {
    fixed_ = fixed;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    target_ = target ? target->id() : ObjectId{};
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

float Tween::fullDuration() const {
    // A forever tween of zero length is not infinite: the max below turns its loop count of -1
    // into 1, and it ends when the delay does.
    if (loops_ == kForever && duration_ > 0.0f) return std::numeric_limits<float>::infinity();
    return delay_ + duration_ * static_cast<float>(std::max(loops_, 1));
}

bool Tween::TargetGone() const { return target_ != ObjectId{} && Object::Find(target_) == nullptr; }

bool Tween::Targets(ObjectId target) const { return target != ObjectId{} && target_ == target; }

float Tween::EasedProgress(float loopTime) const {
    return duration_ > 0.0f ? EaseAt(ease_, loopTime / duration_, overshoot_) : 1.0f;
}

bool Tween::Advance(float gameDelta, float realDelta) {
    if (!IsActive()) return false;
    if (paused_) return true;
    const float delta = (unscaled_ ? realDelta : gameDelta) * timeScale_;
    // Capping at the full duration makes the last step land on the end: with a 0.5 s delay and two
    // 1 s loops, 2.4 + 0.2 becomes 2.5.
    Goto(std::min(elapsed_ + delta, fullDuration()));
    if (IsActive() && Finished(elapsed_)) Finish();
    return IsActive();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // With the target gone, neither the setter nor a callback may run, so the tween is just marked
    // killed.
    if (complete && !TargetGone()) {
        if (loops_ == kForever && duration_ > 0.0f) {
            // Forever has no end: finish the round in progress instead.
            const float played = std::max(elapsed_ - delay_, 0.0f);
            const float rounds = std::floor(played / duration_) + 1.0f;
            Goto(delay_ + rounds * duration_);
        } else {
            Goto(fullDuration());
        }
        if (IsActive()) Finish();
    }
    killed_ = true;
}

void Tween::Finish() {
    // Set before the callback, so that a Kill from inside it finds the tween inactive and returns.
    complete_ = true;
    if (onComplete_) onComplete_();
}

bool Tween::Finished(float elapsed) const {
    if (loops_ == kForever && duration_ > 0.0f) return false;
    return elapsed >= fullDuration();
}

void Tween::Locate(float played, int& loop, float& loopTime) const {
    if (duration_ <= 0.0f) {
        loop = 0;
        loopTime = 0.0f;
        return;
    }
    const int lastLoop = loops_ == kForever ? std::numeric_limits<int>::max() : loops_ - 1;
    const float rounds = std::floor(played / duration_);
    // At the very end floor counts one round too many: two 1 s loops played for 2 s give 2, past
    // last loop 1, so the answer is loop 1 at its full 1 s.
    if (rounds > static_cast<float>(lastLoop)) {
        loop = lastLoop;
        loopTime = duration_;
    } else {
        loop = static_cast<int>(rounds);
        loopTime = std::clamp(played - rounds * duration_, 0.0f, duration_);
    }
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) loopTime = duration_ - loopTime;
}

void Tween::Goto(float elapsed) {
    elapsed_ = elapsed;
    if (elapsed < delay_) {
        // A sequence that steps back into the delay shows the start again.
        if (started_) Render(0, 0.0f);
        return;
    }
    if (!started_) {
        // Set before Begin and onStart_, because a completing Kill inside onStart_ comes back
        // through Goto and must not start the tween twice.
        started_ = true;
        Begin();
        if (onStart_) onStart_();
        if (!IsActive()) return;
    }
    int loop = 0;
    float loopTime = 0.0f;
    Locate(elapsed - delay_, loop, loopTime);
    Render(loop, loopTime);
    if (onUpdate_ && IsActive()) onUpdate_();
}

}  // namespace eng
