/*
 * Creates, binds, clears and frees one framebuffer with its attachments. Ensure compares the
 * wanted Spec with the stored one and rebuilds everything on a difference, so it can be called
 * every frame at little cost. Bind and Clear work from the stored Spec, and Release returns the
 * object to its empty state, from which Ensure can start again.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include "engine/core/Log.h"

namespace eng {

// Leaves the window's framebuffer bound after a rebuild, but touches no binding when nothing
// changed, so callers bind what they need afterwards. Texture and renderbuffer names change on a
// rebuild and must be fetched again.
bool GlRenderTarget::Ensure(const Spec& spec) {
    if (fbo_ && spec.width == spec_.width && spec.height == spec_.height && spec.colorFormat == spec_.colorFormat &&
        spec.depth == spec_.depth && spec.samples == spec_.samples)
        return true;
    // Release resets spec_, so it has to run before the new Spec is stored.
    Release();
    spec_ = spec;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    const bool multisampled = spec.samples > 1;
    if (spec.colorFormat && multisampled) {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        // A multisampled target has no colour texture: colorTexture() stays 0 and the samples must
        // be resolved into another target before a shader can read them.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, spec.colorFormat, spec.width, spec.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    } else if (spec.colorFormat) {
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(spec.colorFormat), spec.width, spec.height, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    } else {
        // Without a colour attachment the default draw and read buffers would name a missing
        // image, which makes the framebuffer incomplete in OpenGL 3.3.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (spec.depth == Spec::Depth::Buffer) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        if (multisampled)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, GL_DEPTH_COMPONENT24, spec.width,
                                             spec.height);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, spec.width, spec.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    } else if (spec.depth == Spec::Depth::ShadowTexture) {
        glGenTextures(1, &depthTexture_);
        glBindTexture(GL_TEXTURE_2D, depthTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, spec.width, spec.height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A shadow sampler now returns the result of a comparison instead of a depth: reference
        // 0.4 against a stored 0.5 passes and gives 1, while 0.6 gives 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("An off-screen render target is not supported by this driver");
        // Dropping the half-built target also zeroes fbo_, so the next Ensure tries again instead
        // of taking the early return.
        Release();
    }
    return complete;
}

void GlRenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, spec_.width, spec_.height);
}

void GlRenderTarget::Clear() const {
    if (!fbo_) return;
    Bind();
    // glClear obeys the scissor box and the write masks, so state left by an earlier pass could
    // otherwise keep part of the old image.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear((spec_.colorFormat ? GL_COLOR_BUFFER_BIT : 0) |
            (spec_.depth != Spec::Depth::None ? GL_DEPTH_BUFFER_BIT : 0));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Handles are zeroed after deletion, so a second call, such as the destructor's, does nothing
// more.
void GlRenderTarget::Release() {
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    colorTexture_ = depthTexture_ = colorBuffer_ = depthBuffer_ = fbo_ = 0;
    spec_ = {};
}

}  // namespace eng
