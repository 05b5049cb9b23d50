/*
 * Turns polygons in an element's own space into window-space triangles in the draw list. Begin
 * resets the list and drawing state for a frame; each AddPolygon then applies the current
 * transform, alpha and clip. Neighbouring polygons with the same image and clip share a draw
 * command.
 */
#include "engine/ui/UiMeshBuilder.h"

#include "engine/math/Mathf.h"

namespace eng {

namespace {

// Adding 0.5 rounds to nearest: 0.5 becomes 128.
std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

UiMeshBuilder::UiMeshBuilder(UiDrawList& list, SpriteLibrary& sprites, GlyphAtlas& glyphs)
    : list_(list), sprites_(sprites), glyphs_(glyphs) {}

void UiMeshBuilder::Begin(int screenWidth, int screenHeight) {
    list_.Clear();
    list_.screenWidth = screenWidth;
    list_.screenHeight = screenHeight;
    transform_ = {};
    alpha_ = 1.0f;
    canvasScale_ = 1.0f;
    clip_ = {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
}

// The current alpha scales only the alpha byte, as colours are not premultiplied. White at alpha
// 0.5 packs to 0x80ffffff.
std::uint32_t UiMeshBuilder::Pack(Color c) const {
    return Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16 | Byte(c.a * alpha_) << 24;
}

int UiMeshBuilder::ImageIndex(const UiImage* image) {
    if (!image) return -1;
    // Searches from the back, where a recently added image is found soonest.
    for (std::size_t i = list_.images.size(); i-- > 0;)
        if (list_.images[i] == image) return static_cast<int>(i);
    list_.images.push_back(image);
    return static_cast<int>(list_.images.size() - 1);
}

void UiMeshBuilder::AddPolygon(const UiImage* image, const UiPolygon& polygon) {
    if (polygon.empty() || alpha_ <= 0.0f || clip_.width <= 0.0f || clip_.height <= 0.0f) return;
    bool visible = false;
    // One visible corner is enough, so fades to transparent are kept. Testing before ImageIndex
    // avoids listing an image nothing uses.
    for (std::size_t i = 0; i < polygon.size(); ++i) visible = visible || polygon[i].color.a > 0.0f;
    if (!visible) return;

    int imageIndex = ImageIndex(image);
    // Just the last command may grow; joining an earlier one would break the back-to-front order.
    bool extend = !list_.commands.empty() && list_.commands.back().image == imageIndex &&
                  list_.commands.back().clipX == clip_.x && list_.commands.back().clipY == clip_.y &&
                  list_.commands.back().clipW == clip_.width && list_.commands.back().clipH == clip_.height;
    if (!extend)
        list_.commands.push_back({imageIndex, static_cast<std::uint32_t>(list_.indices.size()), 0, clip_.x, clip_.y,
                                  clip_.width, clip_.height});

    auto base = static_cast<std::uint32_t>(list_.vertices.size());
    // Most polygons have one colour: pack it once.
    Color lastColor = polygon[0].color;
    std::uint32_t packed = Pack(lastColor);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (!(polygon[i].color == lastColor)) packed = Pack(lastColor = polygon[i].color);
        Vector2 p = transform_.Apply(polygon[i].pos);
        list_.vertices.push_back({p.x, p.y, polygon[i].uv.x, polygon[i].uv.y, packed});
    }
    // A fan from corner 0, so polygons should be convex: four corners give (0,1,2) and (0,2,3).
    // Fewer than three corners add no triangle.
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        list_.indices.insert(list_.indices.end(), {base, base + i, base + i + 1});
        list_.commands.back().indexCount += 3;
    }
}

}  // namespace eng
