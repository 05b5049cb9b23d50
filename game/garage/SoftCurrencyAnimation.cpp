/*
 * Moves the object with one endless tween whose end height is fixed in Start, so later field
 * changes have no effect.
 */
#include "game/garage/SoftCurrencyAnimation.h"

#include "engine/tween/Tweens.h"

void SoftCurrencyAnimation::Start() {
    initialPosition = transform().position();
    eng::Tweens::MoveYTo(transform(), initialPosition.y + bounceHeight, bounceDuration)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(eng::Tween::kForever, eng::LoopType::Yoyo);
}
