#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class RectTransform;
}

// A button's entrance: it slides from `startPosition` to `endPosition`,
// turns by `rotationDegrees` and pulses to `targetScale` and back. The
// arrays hold the translation's, the rotation's and the pulse's values in
// that order; an animation with a repeat interval plays again every that
// many seconds. A new entrance replaces the repeats of the one before, so
// a window shown many times does not pile up its schedules.
class ButtonEntrance : public eng::Component {
public:
    eng::Handle<eng::RectTransform> buttonRectTransform;
    bool startOnInit = false;
    std::array<int, 3> timeToAnimateAgain{0, 0, 0};
    std::array<float, 3> duration{0.4f, 0.4f, 0.2f};
    // Element 1 is not used: the turn starts at once.
    std::array<float, 3> delay{0.0f, 0.0f, 0.0f};
    bool enableTranslation = true;
    eng::Vector2 startPosition;
    eng::Vector2 endPosition;
    bool enableRotation = true;
    float rotationDegrees = 30.0f;
    bool enableScaleLoop = true;
    eng::Vector3 targetScale{1.1f, 1.1f, 1.0f};

    void Start() override;

    void StartUiAnim();
    void PerformTranslation();
    void PerformRotation();
    void PerformScaleLoop();

private:
    void Repeat(int index, void (ButtonEntrance::*animation)());

    std::array<int, 3> repeats_{0, 0, 0};
};
