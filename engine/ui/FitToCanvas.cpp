/*
 * Scales an element down uniformly to fit its canvas, working the scale out afresh from the root
 * layout at each Fit, so it returns to 1 once the canvas is large enough again.
 */
#include "engine/ui/FitToCanvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

float FitToCanvas::ScaleFor(Vector2 content, Vector2 canvas) {
    if (content.x <= 0.0f || content.y <= 0.0f || canvas.x <= 0.0f || canvas.y <= 0.0f) return 1.0f;
    // A 1600 by 840 box in an 800 by 840 canvas gives min(1, 0.5, 1) = 0.5.
    return std::min({1.0f, canvas.x / content.x, canvas.y / content.y});
}

void FitToCanvas::Fit() {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return;
    const UiLayout root = canvas->RootLayout();
    const float s = ScaleFor(contentSize, {root.rect.width, root.rect.height});
    transform().SetLocalScale({s, s, 1.0f});
}

}  // namespace eng
