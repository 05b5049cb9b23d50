/*
 * Start launches an endless fade on the object's image and keeps a handle to it. Each update
 * copies the current speed into the tween's time scale through that handle, and OnDestroy ends the
 * tween with it.
 */
#include "game/garage/HeartbeatAnimation.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void HeartbeatAnimation::Start() {
    _heartImage = gameObject().GetComponent<eng::Image>();
    eng::Image* image = _heartImage.get();
    if (!BF_ASSERT(image, "HeartbeatAnimation: " + gameObject().name() + " has no Image to beat")) return;
    image->SetAlpha(minAlpha);
    eng::Tween& pulse = eng::Tweens::Fade(*image, maxAlpha, _baseDuration)
                            .SetEase(eng::Ease::InOutSine)
                            .SetLoops(eng::Tween::kForever, eng::LoopType::Yoyo);
    _tweenAnimation = pulse;
    // The callback holds a handle instead of a bare this, so an update that comes after the
    // component has gone finds null and does nothing.
    pulse.OnUpdate([self = eng::Handle<HeartbeatAnimation>(this)] {
        HeartbeatAnimation* heart = self.get();
        if (heart && heart->_tweenAnimation) heart->_tweenAnimation->SetTimeScale(heart->speed);
    });
    // The first step already runs at the set speed.
    pulse.SetTimeScale(speed);
}

void HeartbeatAnimation::OnDestroy() { _tweenAnimation.Kill(false); }
