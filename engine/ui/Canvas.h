#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiLayout.h"

namespace eng {

// The root of a screen-space UI: its rectangle is the whole window, in
// canvas units scaled from a reference resolution, so a layout made for
// 1920x1080 keeps its proportions at any window size. Canvases draw in
// rising sort order, equal orders in creation order; a canvas under
// another canvas is an ordinary rectangle of its parent.
class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};
    // 0 follows the width, 1 the height, in between a blend in log space.
    float matchWidthOrHeight = 0.5f;
    // Window pixels per canvas unit in ConstantPixelSize mode.
    float constantScaleFactor = 1.0f;
    int sortOrder = 0;

    // The window size the UI lays out for: the UI system's, or the
    // reference resolution when the world has no UI system.
    Vector2 screenSize() const;
    // Window pixels per canvas unit: the window's scale times the player's
    // interface scale (UiSystem::interfaceScale).
    float scaleFactor() const;
    UiLayout RootLayout() const;

private:
    float WindowScale() const;
};

}  // namespace eng
