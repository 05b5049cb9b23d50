#pragma once

#include "engine/math/Color.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPolygon.h"
#include "engine/ui/UiRect.h"

namespace eng {

class GlyphAtlas;
class SpriteLibrary;

// Turns UI polygons into the draw list's triangles: maps them from the
// element's space to window pixels, multiplies their alpha by the canvas
// groups above, and merges runs that share an image and a clip rectangle
// into one draw command.
class UiMeshBuilder {
public:
    UiMeshBuilder(UiDrawList& list, SpriteLibrary& sprites, GlyphAtlas& glyphs);

    // Clears the list for a frame of this window size.
    void Begin(int screenWidth, int screenHeight);

    // State set by the UI system for each element.
    void SetTransform(const Affine2D& toScreen) { transform_ = toScreen; }
    const Affine2D& transform() const { return transform_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    float alpha() const { return alpha_; }
    // Window pixels per canvas unit, so text can be rasterised sharp.
    void SetCanvasScale(float scale) { canvasScale_ = scale; }
    float canvasScale() const { return canvasScale_; }
    // In window pixels.
    void SetClip(const UiRect& clip) { clip_ = clip; }
    const UiRect& clip() const { return clip_; }

    SpriteLibrary& sprites() { return sprites_; }
    GlyphAtlas& glyphs() { return glyphs_; }

    // Adds a convex polygon in the element's space; nothing when it is
    // degenerate or fully transparent. `image` may be null (plain colour).
    void AddPolygon(const UiImage* image, const UiPolygon& polygon);
    void AddQuad(const UiImage* image, const UiRect& rect, const UiRect& uv, Color color) {
        AddPolygon(image, UiPolygon::Quad(rect, uv, color));
    }
    void AddRect(const UiRect& rect, Color color) { AddQuad(nullptr, rect, {0, 0, 1, 1}, color); }

private:
    int ImageIndex(const UiImage* image);
    std::uint32_t Pack(Color c) const;

    UiDrawList& list_;
    SpriteLibrary& sprites_;
    GlyphAtlas& glyphs_;
    Affine2D transform_;
    float alpha_ = 1.0f;
    float canvasScale_ = 1.0f;
    UiRect clip_{0, 0, 1e9f, 1e9f};
};

}  // namespace eng
