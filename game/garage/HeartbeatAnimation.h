#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class Image;
}

// An image whose opacity pulses between `minAlpha` and `maxAlpha` for as
// long as it lives. `speed` scales the pulse and is read at every step, so
// a change shows at once.
class HeartbeatAnimation : public eng::Component {
public:
    float minAlpha = 0.3f;
    float maxAlpha = 0.8f;
    float speed = 1.0f;

    void Start() override;
    void OnDestroy() override;

private:
    eng::Handle<eng::Image> _heartImage;
    eng::TweenHandle _tweenAnimation;
    float _baseDuration = 0.5f;  // one half-cycle at speed 1
};
