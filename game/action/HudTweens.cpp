/*
 * Animates one colour inside a button's colour block by reading and writing the whole block
 * through a handle.
 */
#include "game/action/HudTweens.h"

#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

eng::Tween& HudTweens::NormalColorTo(eng::Button& button, eng::Color color, float duration) {
    // The lambdas outlive this call, so they hold a handle and test it in case the button is gone.
    eng::Handle<eng::Button> target(&button);
    eng::Tween& t =
        eng::Tweens::To<eng::Color>([target] { return target ? target->colors().normalColor : eng::Color::white(); },
                                    [target](eng::Color c) {
                                        if (target) SetNormalColor(*target, c);
                                    },
                                    color, duration);
    t.SetTarget(&button);
    return t;
}

void HudTweens::SetNormalColor(eng::Button& button, eng::Color color) {
    // Changes a copy, so the block's other colours are written back as they were.
    eng::ColorBlock block = button.colors();
    block.normalColor = color;
    button.SetColors(block);
}
