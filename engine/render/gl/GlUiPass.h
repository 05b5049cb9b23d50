#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/GlProgram.h"

namespace eng {

struct UiDrawList;
struct UiImage;

// Draws the user interface's triangles over the finished frame, alpha-
// blended, each command clipped to its rectangle. Images are uploaded when
// first seen and again when their version changes.
class GlUiPass {
public:
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    void Draw(const UiDrawList& list, int framebufferWidth, int framebufferHeight);

private:
    struct Texture {
        GLuint id = 0;
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    GLuint TextureFor(const UiImage* image);
    void DropUnused();

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    GLuint white_ = 0;
    std::unordered_map<const UiImage*, Texture> textures_;
    long frame_ = 0;
    bool warnedBadList_ = false;
};

}  // namespace eng
