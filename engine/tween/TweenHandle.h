#pragma once

#include <memory>

#include "engine/tween/Tween.h"

namespace eng {

// A weak reference to a tween, for code that keeps a running tween to kill
// or steer it later. Once the tween is over (complete, killed, or dropped
// with its target) the handle reads as none and its calls do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween) : tween_(tween.weak_from_this()) {}  // NOLINT: implicit by design

    // The tween while it is active, else nullptr.
    Tween* get() const {
        Tween* t = tween_.lock().get();
        return t && t->IsActive() ? t : nullptr;
    }
    Tween* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool IsActive() const { return get() != nullptr; }
    bool IsPlaying() const {
        Tween* t = get();
        return t && t->IsPlaying();
    }
    void Kill(bool complete = false) {
        if (auto t = tween_.lock()) t->Kill(complete);
        tween_.reset();
    }
    void Pause() {
        if (Tween* t = get()) t->Pause();
    }
    void Play() {
        if (Tween* t = get()) t->Play();
    }
    void reset() { tween_.reset(); }

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace eng
