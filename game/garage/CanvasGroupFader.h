#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class CanvasGroup;
}

// A panel that a button fades in and out. It starts hidden and lets the
// pointer through; shown, it takes clicks at once; hidden again, it stops
// taking them at once but blocks the pointer until it has faded out.
class CanvasGroupFader : public eng::Component {
public:
    float fadeDuration = 0.5f;
    bool isVisible = false;

    void Awake() override;
    void ToggleFade();

private:
    eng::Handle<eng::CanvasGroup> canvasGroup;
    eng::TweenHandle fade_;
};
