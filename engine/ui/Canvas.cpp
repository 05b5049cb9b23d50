/*
 * Derives the window's pixels-per-unit scale and the root rectangle, centred on the canvas origin.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Vector2 Canvas::screenSize() const {
    if (const UiSystem* ui = world().GetSystem<UiSystem>()) return ui->screenSize();
    return referenceResolution;
}

float Canvas::scaleFactor() const { return WindowScale() * UiSystem::interfaceScale(); }

float Canvas::WindowScale() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    Vector2 screen = screenSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // Blending logs lets opposite changes cancel: 3840x540 against 1920x1080 gives 1 and -1, so a
    // match of 0.5 yields scale 1, where averaging the ratios 2 and 0.5 would give 1.25.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

UiLayout Canvas::RootLayout() const {
    Vector2 screen = screenSize();
    float s = scaleFactor();
    Vector2 size = screen / s;
    UiLayout out;
    out.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // The negative y scale turns upward canvas units into downward window pixels; the offset puts
    // the origin at the window's centre.
    out.toScreen = {s, 0.0f, 0.0f, -s, screen.x * 0.5f, screen.y * 0.5f};
    out.valid = true;
    return out;
}

}  // namespace eng
