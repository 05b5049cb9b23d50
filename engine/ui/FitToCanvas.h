#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace eng {

// Keeps a box of `contentSize` canvas units, centred on this element's
// pivot, inside its canvas: when the canvas is smaller than the box (a
// small window, a large interface scale) the element is scaled down about
// its pivot until the box fits, and never scaled up. For the centred
// windows and cards laid out for the reference resolution.
class FitToCanvas : public Component {
public:
    Vector2 contentSize{1600.0f, 840.0f};

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }

    // The scale that fits the box into a canvas of `canvasSize` units.
    static float ScaleFor(Vector2 contentSize, Vector2 canvasSize);

private:
    void Fit();
};

}  // namespace eng
