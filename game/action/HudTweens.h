#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace eng {
class Button;
class Graphic;
}  // namespace eng

// The HUD's tweens on UI parts the tween library has no shortcut for: the
// alpha of an image or label (its colour keeps red, green and blue), and
// the normal colour of a button's colour block. Each tween targets the
// part, so it ends with it and killing the part's tweens reaches it.
class HudTweens {
public:
    static eng::Tween& Fade(eng::Graphic& graphic, float alpha, float duration);
    static eng::Tween& NormalColorTo(eng::Button& button, eng::Color color, float duration);
    static void SetNormalColor(eng::Button& button, eng::Color color);
};
