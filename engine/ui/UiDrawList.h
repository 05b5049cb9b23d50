#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// One image the user interface draws with (font atlas, rounded panel,
// ring, icon): straight RGBA8 pixels, row 0 at the top. `version` goes up
// whenever the pixels change, so a renderer re-uploads only then.
struct UiImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t version = 0;
};

// A corner of a user-interface triangle, in window pixels with the origin
// at the top left; `rgba` multiplies the image sample (0xAABBGGRR order in
// memory: r is the lowest byte).
struct UiVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint32_t rgba = 0xffffffffu;
};

// A run of triangles drawn with one image and one clip rectangle.
// `image` indexes UiDrawList::images; -1 draws untextured (plain colour).
struct UiDrawCommand {
    int image = -1;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    float clipX = 0.0f, clipY = 0.0f, clipW = 1e9f, clipH = 1e9f;
};

// What the user interface hands to the renderer each frame: triangles in
// back-to-front order, alpha-blended over the 3D scene. The UI toolkit
// fills it; a renderer only reads it; the null renderer ignores it.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::vector<const UiImage*> images;  // owned by the UI toolkit, alive until the next frame
    int screenWidth = 0;
    int screenHeight = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        images.clear();
    }
};

}  // namespace eng
