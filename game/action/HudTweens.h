#pragma once

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace eng {
class Button;
}  // namespace eng

// The HUD's tween of a button's normal colour, which sits in the button's
// colour block rather than on a colour of its own. The tween targets the
// button, so it ends with it and killing the button's tweens reaches it.
class HudTweens {
public:
    static eng::Tween& NormalColorTo(eng::Button& button, eng::Color color, float duration);
    static void SetNormalColor(eng::Button& button, eng::Color color);
};
