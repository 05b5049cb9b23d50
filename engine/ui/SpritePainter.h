#pragma once

#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

// Rasterises the code-drawn sprites into square RGBA images, antialiased
// from signed distances: white shapes with grey shading on a transparent
// ground.
class SpritePainter {
public:
    static UiImage Disc(int size);
    // A ring whose hole has `innerFraction` of the outer radius.
    static UiImage Ring(int size, float innerFraction);
    static UiImage IconImage(int size, Sprite::Icon icon);
};

}  // namespace eng
