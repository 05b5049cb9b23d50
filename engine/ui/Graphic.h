#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace eng {

// A UI element drawn in one colour (images, text). A Selectable that uses
// it as its target graphic tints it by its state (pressed, highlighted,
// disabled); the drawn colour is the colour times that tint.
class Graphic : public UiBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Changes only the alpha, keeping red, green and blue.
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color drawColor() const { return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a}; }

    bool IsRaycastTarget() const override { return raycastTarget; }
    float visibleAlpha() const override { return drawColor().a; }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
};

}  // namespace eng
