#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

Sequence& Sequence::Append(Tween& tween) {
    // Read before Adopt, which lengthens the timeline. Tweens of 1 and 2 seconds start at 0 and 1
    // and end at 3. lastStart_ moves only on success, so a Join after a refused tween still goes
    // with the last accepted one.
    const float at = duration();
    if (Adopt(tween, at)) lastStart_ = at;
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Adopt(tween, lastStart_);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    Adopt(tween, std::max(time, 0.0f));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SetDuration(duration() + std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Item item;
    item.at = duration();
    item.callback = std::move(fn);
    Place(std::move(item));
    return *this;
}

bool Sequence::Adopt(Tween& tween, float at) {
    std::shared_ptr<Tween> owned = tween.weak_from_this().lock();
    // The lock yields null for a tween that no shared_ptr owns, which the sequence could not keep
    // alive.
    if (!owned || owned.get() == this || tween.parent_ || tween.started_ || !tween.IsActive()) {
        Log::Warning("A sequence only takes fresh tweens of the tween system; this one was left out");
        return false;
    }
    if (tween.loops() == kForever) {
        Log::Warning("A tween looping forever inside a sequence plays once");
        // Must come before fullDuration() is read below, since the timeline needs a finite end.
        tween.SetLoops(1, tween.loopType());
    }
    tween.parent_ = this;
    Item item;
    item.at = at;
    item.tween = std::move(owned);
    // An item that ends early never shortens the timeline: one second inserted at 1 leaves a
    // length of 3 at 3.
    SetDuration(std::max(duration(), at + tween.fullDuration()));
    Place(std::move(item));
    return true;
}

void Sequence::Place(Item item) {
    // Time order, ties in the order they were added.
    auto after =
        std::upper_bound(items_.begin(), items_.end(), item.at, [](float at, const Item& i) { return at < i.at; });
    items_.insert(after, std::move(item));
}

bool Sequence::Targets(ObjectId target) const {
    if (Tween::Targets(target)) return true;
    return std::any_of(items_.begin(), items_.end(),
                       [target](const Item& i) { return i.tween && i.tween->Targets(target); });
}

void Sequence::Render(int loop, float loopTime) {
    // Linear skips the round trip through a fraction, which would blur the
    // exact times at which items begin and end.
    const float position =
        ease() == Ease::Linear ? loopTime : std::clamp(EasedProgress(loopTime) * duration(), 0.0f, duration());
    if (shownLoop_ < 0) shownLoop_ = loop;
    // Many rounds in one frame (a tiny duration): only the last two matter,
    // and skipping an even number keeps a yoyo's direction.
    if (loop - shownLoop_ > 2) shownLoop_ += (loop - shownLoop_ - 2) / 2 * 2;
    while (shownLoop_ < loop && !killed()) {
        const bool forwardRound = loopType() == LoopType::Restart || shownLoop_ % 2 == 0;
        MoveTo(forwardRound ? duration() : 0.0f);
        ++shownLoop_;
        if (loopType() == LoopType::Restart)
            Rewind();
        else if (shownLoop_ % 2 == 0)
            for (Item& i : items_) i.fired = false;
    }
    if (!killed()) MoveTo(position);
}

void Sequence::MoveTo(float position) {
    // An unchanged position counts as forward, which lets a callback at time 0 fire on the very
    // first move.
    const bool forward = position >= position_;
    position_ = position;
    if (forward) {
        for (std::size_t i = 0; i < items_.size() && !killed(); ++i) Step(items_[i], position, true);
    } else {
        for (std::size_t i = items_.size(); i-- > 0 && !killed();) Step(items_[i], position, false);
    }
}

void Sequence::Step(Item& item, float position, bool forward) {
    if (item.callback) {
        if (forward && !item.fired && position >= item.at) {
            item.fired = true;
            item.callback();
        }
        return;
    }
    Tween& t = *item.tween;
    if (t.killed_ || t.TargetGone()) return;
    if (!t.started_ && position < item.at) return;  // not reached yet
    // A tween jumped over in one large step still lands on its end: start 1, length 2 and position
    // 5 give 2.
    const float local = std::clamp(position - item.at, 0.0f, t.fullDuration());
    // Leaves a tween that is already in place alone, so a finished one does not overwrite later
    // tweens of the same value.
    if (t.started_ && local == t.elapsed_) return;
    t.Goto(local);
    // Moving back or short of the end arms onComplete_ again for the next arrival.
    if (!forward || local < t.fullDuration()) {
        t.completeCalled_ = false;
    } else if (!t.completeCalled_) {
        t.completeCalled_ = true;
        if (t.onComplete_) t.onComplete_();
    }
}

void Sequence::Rewind() {
    for (std::size_t i = items_.size(); i-- > 0 && !killed();) {
        Item& item = items_[i];
        item.fired = false;
        // Tweens that never started have changed nothing, so there is nothing to restore.
        if (!item.tween || !item.tween->started_ || item.tween->killed_ || item.tween->TargetGone()) continue;
        item.tween->Goto(0.0f);
        item.tween->completeCalled_ = false;
    }
    position_ = 0.0f;
}

}  // namespace eng
