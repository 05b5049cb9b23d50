#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

// A coloured rectangle or code-drawn sprite. A filled image shows only a
// part of itself: the first `fillAmount` of its width, height, or of a
// full turn about its centre, starting at its fill origin. Rounded panels
// stay nine-sliced when filled, so a rounded bar empties with its corners
// intact.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Draws the sprite at its own (square) proportions, centred.
    bool preserveProportions = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Populate(UiMeshBuilder& builder, const UiLayout& layout) override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng
