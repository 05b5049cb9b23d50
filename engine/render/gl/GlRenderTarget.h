#pragma once

#include <epoxy/gl.h>

namespace eng {

// An off-screen framebuffer: an optional colour attachment (a texture, or
// a multisampled renderbuffer) and an optional depth attachment (a
// renderbuffer, or a comparison texture for shadow maps).
class GlRenderTarget {
public:
    struct Spec {
        int width = 0;
        int height = 0;
        GLenum colorFormat = GL_RGBA16F;  // 0 for none
        enum class Depth { None, Buffer, ShadowTexture } depth = Depth::None;
        int samples = 1;
    };

    GlRenderTarget() = default;
    ~GlRenderTarget() { Release(); }
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the attachments when the requested format changed; false if the
    // driver refuses the combination.
    bool Ensure(const Spec& spec);
    void Bind() const;
    // Blackens the colour and resets the depth to the far plane.
    void Clear() const;
    void Release();

    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return colorTexture_; }
    GLuint depthTexture() const { return depthTexture_; }
    int width() const { return spec_.width; }
    int height() const { return spec_.height; }

private:
    Spec spec_;
    GLuint fbo_ = 0;
    GLuint colorTexture_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    GLuint depthTexture_ = 0;
};

}  // namespace eng
