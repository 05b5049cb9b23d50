#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

class Sequence;

// How a looping tween starts its next round: from the beginning again, or
// back the way it came (each round reverses, the ease mirrored too).
enum class LoopType { Restart, Yoyo };

// A change over time, run by the world's tween system once per frame after
// routines and before LateUpdate. A tween waits out its delay, then plays
// its duration once per loop with its ease. Start values are read when it
// first starts playing (after the delay), not when it is made.
//
// Its own clock is game time (scaled, frozen while the game is paused) or
// real time, times its own time scale. A tween made during a frame shows
// its start on that frame and advances from the next one.
//
// A tween may name a target object: it ends quietly (no callbacks) once
// that object is destroyed, and killing by target reaches it. Killing ends
// a tween where it stands unless asked to complete it. Setters return the
// tween so that calls chain.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr int kForever = -1;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The ease of tweens made from now on that do not set one.
    static void SetDefaultEase(Ease ease);
    static Ease defaultEase();

    Tween& SetEase(Ease ease, float overshoot = kBackOvershoot);
    Tween& SetDelay(float seconds);
    // `loops` plays in all (1 plays once), or kForever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetTimeScale(float scale);
    // Real time ignores the game's time scale (fades during pauses).
    Tween& SetUnscaledTime(bool unscaled = true);
    // Advances with the physics steps instead of the frames, by each step's
    // time: for a tween that moves a collider, which must stand where it
    // stands at each step whatever the frame rate.
    Tween& SetFixedUpdate(bool fixed = true);
    Tween& SetTarget(const Object* target);
    // OnStart: when it starts playing, after the delay. OnUpdate: after
    // each step from then on. OnComplete: after its last loop.
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Ends the tween. Without `complete` the value stays where it is and
    // OnComplete is not called; with it the tween jumps to its end first
    // (the end of its current loop when it loops forever) and completes.
    void Kill(bool complete = false);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    // Neither killed nor complete.
    bool IsActive() const { return !killed_ && !complete_; }
    // Active and not paused (the delay counts as playing).
    bool IsPlaying() const { return IsActive() && !paused_; }
    bool IsComplete() const { return complete_; }
    // Owned and run by a sequence rather than on its own.
    bool inSequence() const { return parent_ != nullptr; }

    float timeScale() const { return timeScale_; }
    float delay() const { return delay_; }
    float duration() const { return duration_; }
    int loops() const { return loops_; }
    // Delay plus every loop; infinite when it loops forever.
    float fullDuration() const;
    // Seconds of its own clock since it was made, delay included.
    float elapsed() const { return elapsed_; }
    bool unscaledTime() const { return unscaled_; }
    bool fixedUpdate() const { return fixed_; }
    ObjectId target() const { return target_; }
    // A target was set and has been destroyed.
    bool TargetGone() const;
    // This tween (or, for a sequence, one inside it) has `target`.
    virtual bool Targets(ObjectId target) const;

    // One frame of the tween system: advances by the frame's game or real
    // time. Returns false once the tween is over.
    bool Advance(float gameDelta, float realDelta);
    // Ends the tween without touching its value or calling anything, for a
    // target that is gone.
    void Abandon() { killed_ = true; }

protected:
    explicit Tween(float duration);

    // Reads start values; called once, when the tween first starts playing.
    virtual void Begin() {}
    // Shows the state at `loopTime` seconds into loop `loop` (already
    // mirrored on the backward rounds of a yoyo).
    virtual void Render(int loop, float loopTime) = 0;

    float EasedProgress(float loopTime) const;
    void SetDuration(float duration) { duration_ = duration; }
    Ease ease() const { return ease_; }
    LoopType loopType() const { return loopType_; }
    bool killed() const { return killed_; }

private:
    friend class Sequence;

    // Moves to `elapsed` seconds of its own clock and shows that state.
    void Goto(float elapsed);
    void Locate(float played, int& loop, float& loopTime) const;
    bool Finished(float elapsed) const;
    void Finish();

    float duration_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    float overshoot_ = kBackOvershoot;
    float timeScale_ = 1.0f;
    bool unscaled_ = false;
    bool fixed_ = false;
    ObjectId target_;
    std::function<void()> onStart_;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;

    float elapsed_ = 0.0f;
    bool started_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool complete_ = false;
    Sequence* parent_ = nullptr;   // set once a sequence owns it
    bool completeCalled_ = false;  // inside a sequence: OnComplete given for this pass
};

}  // namespace eng
