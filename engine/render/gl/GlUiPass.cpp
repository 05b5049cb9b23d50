/*
 * Uploads the frame's interface triangles into one vertex and one index buffer, then draws them
 * command by command in list order, so later commands cover earlier ones. Each command picks its
 * texture through TextureFor, which keeps a cache keyed by image pointer, and is cut to its clip
 * rectangle with the scissor test. frame_ counts calls to Draw and serves as the cache's clock. A
 * current OpenGL context is needed from construction to destruction.
 */
#include "engine/render/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/ui/UiDrawList.h"

namespace eng {
namespace {

// Acts on the texture bound at the time. The default minifying filter expects mipmaps, and as none
// are uploaded, the texture would be incomplete without the linear one.
void SetImageFilters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlUiPass::GlUiPass() : program_("ui", glsl::kUiVertex, glsl::kUiFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding, so Draw can fill the index buffer after binding
    // vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so that bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetImageFilters();
}

GlUiPass::~GlUiPass() {
    for (auto& [image, texture] : textures_) glDeleteTextures(1, &texture.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    glDeleteVertexArrays(1, &vao_);
}

// Returns the white pixel for a missing image, an empty one, or one with fewer bytes than its size
// calls for, which would make the upload read past its data. Otherwise the image's texture is left
// bound and marked as used in this frame.
GLuint GlUiPass::TextureFor(const UiImage* image) {
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        return white_;
    Texture& t = textures_[image];
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // A new entry is 0 by 0 and the image is not, so the first upload happens even for version 0.
    if (t.version != image->version || t.width != image->width || t.height != image->height) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        SetImageFilters();
        t.version = image->version;
        t.width = image->width;
        t.height = image->height;
    }
    t.lastUsed = frame_;
    return t.id;
}

void GlUiPass::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Draw sweeps on every 60th call, so a texture goes after somewhere between 121 and 180
        // calls without use.
        if (frame_ - it->second.lastUsed > 120) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlUiPass::Draw(const UiDrawList& list, int fbWidth, int fbHeight) {
    ++frame_;
    if (frame_ % 60 == 0) DropUnused();
    if (list.commands.empty() || list.vertices.empty() || !program_.valid()) return;
    // An index past the vertices would make the driver read outside the
    // buffer; such a list is dropped whole.
    const std::uint32_t vertexCount = static_cast<std::uint32_t>(list.vertices.size());
    if (std::any_of(list.indices.begin(), list.indices.end(), [&](std::uint32_t i) { return i >= vertexCount; })) {
        if (!warnedBadList_) Log::Error("The user interface sent triangles with vertices it does not have; not drawn");
        warnedBadList_ = true;
        return;
    }
    // A list without a screen size is taken to be in framebuffer pixels, which makes the scale 1.
    const float screenW = list.screenWidth > 0 ? static_cast<float>(list.screenWidth) : static_cast<float>(fbWidth);
    const float screenH = list.screenHeight > 0 ? static_cast<float>(list.screenHeight) : static_cast<float>(fbHeight);
    const float sx = static_cast<float>(fbWidth) / screenW, sy = static_cast<float>(fbHeight) / screenH;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    program_.Use();
    program_.Set("uScreen", screenW, screenH);
    program_.Set("uImage", 0);
    glActiveTexture(GL_TEXTURE0);
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    const auto indexCount = list.indices.size();
    for (const UiDrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0 || cmd.firstIndex >= indexCount) continue;
        // A range that runs past the end of the indices is cut short there.
        const std::size_t count = std::min<std::size_t>(cmd.indexCount, indexCount - cmd.firstIndex);
        const bool hasImage = cmd.image >= 0 && static_cast<std::size_t>(cmd.image) < list.images.size();
        glBindTexture(GL_TEXTURE_2D, TextureFor(hasImage ? list.images[static_cast<std::size_t>(cmd.image)] : nullptr));
        const float x0 = std::max(cmd.clipX, 0.0f) * sx, y0 = std::max(cmd.clipY, 0.0f) * sy;
        const float x1 = std::min(cmd.clipX + cmd.clipW, screenW) * sx,
                    y1 = std::min(cmd.clipY + cmd.clipH, screenH) * sy;
        // Skips rectangles that are empty or off the screen; glScissor rejects negative sizes.
        if (x1 <= x0 || y1 <= y0) continue;
        // The scissor counts from the bottom, so the lower edge y1 is flipped. With an 800 by 600
        // screen on 1600 by 1200 pixels, a clip at (10, 20) of 100 by 50 becomes (20, 1060) of 200
        // by 100.
        glScissor(static_cast<GLint>(std::floor(x0)), static_cast<GLint>(std::floor(static_cast<float>(fbHeight) - y1)),
                  static_cast<GLsizei>(std::ceil(x1 - x0)), static_cast<GLsizei>(std::ceil(y1 - y0)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
    }
    // A scissor left on would also clip the next glClear. Depth testing and culling stay off, so
    // later passes must set their own.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
