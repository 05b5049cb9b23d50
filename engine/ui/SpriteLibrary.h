#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

// Paints the images of sprites on first use and keeps them for the life of
// the UI system. Sprites that differ only in a size share one image: a
// rounded panel of any radius uses the same quarter-disc corners.
class SpriteLibrary {
public:
    // Side of every sprite image in pixels.
    static constexpr int kSize = 128;

    // The image of `sprite`, or nullptr for Shape::None (a plain rectangle).
    const UiImage* ImageFor(const Sprite& sprite);

private:
    using Key = std::tuple<int, int, int>;  // shape family, quantised width, icon
    std::map<Key, std::unique_ptr<UiImage>> images_;
};

}  // namespace eng
