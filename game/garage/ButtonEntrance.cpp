/*
 * Plays a button's slide, turn and pulse through the tween library. StartUiAnim runs the three
 * once and then hands each to Repeat, which schedules later plays with that animation's own
 * interval. The three share the rect held in buttonRectTransform, and each returns early when its
 * switch is off or the rect is gone.
 */
#include "game/garage/ButtonEntrance.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void ButtonEntrance::Start() {
    if (startOnInit) StartUiAnim();
}

void ButtonEntrance::StartUiAnim() {
    PerformTranslation();
    PerformRotation();
    PerformScaleLoop();
    Repeat(0, &ButtonEntrance::PerformTranslation);
    Repeat(1, &ButtonEntrance::PerformRotation);
    Repeat(2, &ButtonEntrance::PerformScaleLoop);
}

void ButtonEntrance::Repeat(int index, void (ButtonEntrance::*animation)()) {
    if (repeats_[index] != 0) CancelInvoke(repeats_[index]);
    repeats_[index] = 0;
    // The old schedule is cancelled before the interval is read, so an interval set to 0 also
    // stops repeats from an earlier entrance.
    const float every = static_cast<float>(timeToAnimateAgain[index]);
    if (every == 0.0f) return;
    // The first repeat waits a full interval, because StartUiAnim has just played the animation
    // itself.
    repeats_[index] = InvokeRepeating([this, animation] { (this->*animation)(); }, every, every);
}

void ButtonEntrance::PerformTranslation() {
    eng::RectTransform* rect = buttonRectTransform.get();
    if (!enableTranslation || !rect) return;
    // Placed at once, so the button waits at its start position while the tween's delay runs.
    rect->SetAnchoredPosition(startPosition);
    eng::Handle<eng::RectTransform> slid = rect;
    eng::Tweens::To<eng::Vector2>([slid] { return slid ? slid->anchoredPosition() : eng::Vector2{}; },
                                  [slid](eng::Vector2 p) {
                                      if (eng::RectTransform* r = slid.get()) r->SetAnchoredPosition(p);
                                  },
                                  endPosition, duration[0])
        .SetDelay(delay[0])
        .SetEase(eng::Ease::OutSine)
        .SetTarget(&rect->transform());
}

void ButtonEntrance::PerformRotation() {
    eng::RectTransform* rect = buttonRectTransform.get();
    if (!enableRotation || !rect) return;
    eng::Tweens::LocalRotateBy(rect->transform(), {0.0f, 0.0f, rotationDegrees}, duration[1])
        .SetEase(eng::Ease::Linear);
}

void ButtonEntrance::PerformScaleLoop() {
    eng::RectTransform* rect = buttonRectTransform.get();
    if (!enableScaleLoop || !rect) return;
    eng::Transform& t = rect->transform();
    const eng::Vector3 recorded = t.localScale();
    const float d = duration[2];
    const float w = delay[2];
    eng::Tweens::ScaleTo(t, targetScale, d).SetDelay(w);
    // The way back is delayed by the length of the way out: with a delay of 0 and a duration of
    // 0.2 it grows from 0 to 0.2 seconds and shrinks from 0.2 to 0.4.
    eng::Tweens::ScaleTo(t, recorded, d).SetDelay(w + d);
}
