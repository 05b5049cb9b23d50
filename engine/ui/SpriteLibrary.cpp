/*
 * Reduces a sprite to a key of family, hole size and icon, and paints an image the first time that
 * key is asked for. The returned pointer stays owned by the map, and since each image has its own
 * allocation, adding more does not move it.
 */
#include "engine/ui/SpriteLibrary.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/SpritePainter.h"

namespace eng {

namespace {

enum Family { kDisc, kRing, kIcon };
constexpr float kRingSteps = 64.0f;

// The hole of a ring or frame as a fraction of the outer radius.
float InnerFraction(const Sprite& s) {
    if (s.shape == Sprite::Shape::Ring) return 1.0f - Mathf::Clamp01(s.thickness);
    if (s.radius <= 0.0f) return 0.0f;
    return 1.0f - Mathf::Clamp01(s.thickness / s.radius);
}

}  // namespace

const UiImage* SpriteLibrary::ImageFor(const Sprite& sprite) {
    Key key;
    switch (sprite.shape) {
        case Sprite::Shape::None: return nullptr;
        case Sprite::Shape::RoundedRect:
        case Sprite::Shape::Circle: key = {kDisc, 0, 0}; break;
        case Sprite::Shape::RoundedFrame:
        case Sprite::Shape::Ring:
            // A frame of radius 16 and width 4 has a hole of 0.75, stored as step 48; widths that
            // round to the same step share an image.
            key = {kRing, static_cast<int>(std::lround(InnerFraction(sprite) * kRingSteps)), 0};
            break;
        case Sprite::Shape::Icon: key = {kIcon, 0, static_cast<int>(sprite.icon)}; break;
    }
    auto& slot = images_[key];
    if (!slot) {
        auto [family, inner, icon] = key;
        if (family == kDisc) slot = std::make_unique<UiImage>(SpritePainter::Disc(kSize));
        if (family == kRing)
            slot = std::make_unique<UiImage>(SpritePainter::Ring(kSize, static_cast<float>(inner) / kRingSteps));
        if (family == kIcon)
            slot = std::make_unique<UiImage>(SpritePainter::IconImage(kSize, static_cast<Sprite::Icon>(icon)));
    }
    return slot.get();
}

}  // namespace eng
