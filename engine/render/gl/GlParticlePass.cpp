/*
 * Packs the frame's particles into one float array, uploads it and draws six corner vertices per
 * particle, one instanced draw per batch. The constructor records the attribute layout in a vertex
 * array, which Draw binds before Upload refills the instance buffer. PointInstancesAt then shifts
 * the instance attributes for each batch, so the vertex array has to be bound when it runs. Draw
 * restores depth writes and turns blending off at the end, but leaves face culling off and the
 * depth test on.
 */
#include "engine/render/gl/GlParticlePass.h"

#include "engine/render/gl/GlShaders.h"

namespace eng {
namespace {
// Upload's push order, the sizes in PointInstancesAt (4 + 4 + 3) and this count have to agree, or
// later particles read shifted data.
constexpr int kFloatsPerInstance = 11;  // position, size, colour, stretch
// Additive effects are fire and light: pushed past white so they glow.
constexpr float kAdditiveBrightness = 2.2f;
}  // namespace

GlParticlePass::GlParticlePass() : program_("particles", glsl::kParticleVertex, glsl::kParticleFragment) {
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &corners_);
    glGenBuffers(1, &instances_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer call captures the buffer bound at that moment, so corners_ has to be bound here
    // and instances_ for the attributes below.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    for (GLuint attr = 1; attr <= 3; ++attr) {
        glEnableVertexAttribArray(attr);
        glVertexAttribDivisor(attr, 1);
    }
    PointInstancesAt(0);
    glBindVertexArray(0);
}

// OpenGL 3.3 has no base instance, so each batch re-points the instance
// attributes at its first particle.
void GlParticlePass::PointInstancesAt(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const GLsizei stride = kFloatsPerInstance * sizeof(float);
    const int sizes[] = {4, 4, 3};
    // With first = 10 the offset is 110 floats, so attribute 1 starts at byte 440, attribute 2 at
    // 456 and attribute 3 at 472.
    std::size_t offset = first * kFloatsPerInstance;
    for (GLuint attr = 1; attr <= 3; ++attr) {
        glVertexAttribPointer(attr, sizes[attr - 1], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[attr - 1]);
    }
}

GlParticlePass::~GlParticlePass() {
    glDeleteBuffers(1, &corners_);
    glDeleteBuffers(1, &instances_);
    glDeleteVertexArrays(1, &vao_);
}

void GlParticlePass::Upload(const RenderFrame& frame) {
    staging_.clear();
    staging_.reserve(frame.particles.size() * kFloatsPerInstance);
    for (const RenderFrame::ParticleInstance& p : frame.particles) {
        staging_.insert(staging_.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r, p.color.g,
                                         p.color.b, p.color.a, p.stretch.x, p.stretch.y, p.stretch.z});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for
    // draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STREAM_DRAW);
}

void GlParticlePass::Draw(const RenderFrame& frame, const Matrix4x4& viewProjection) {
    if (frame.particles.empty() || !program_.valid()) return;
    glBindVertexArray(vao_);
    Upload(frame);
    program_.Use();
    program_.Set("uViewProjection", viewProjection);
    const Matrix4x4& v = frame.view;
    program_.Set("uCameraRight", Vector3{v.m[0][0], v.m[1][0], v.m[2][0]});
    program_.Set("uCameraUp", Vector3{v.m[0][1], v.m[1][1], v.m[2][1]});
    program_.Set("uCameraPos", frame.cameraPosition);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const RenderFrame::ParticleBatch& batch : frame.particleBatches) {
        const bool additive = batch.blend == BlendMode::Additive;
        // Additive adds the source to what is there, so batch order does not matter for it; the
        // other mode does depend on the order of the list.
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        program_.Set("uBrightness", additive ? kAdditiveBrightness : 1.0f);
        PointInstancesAt(batch.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(batch.count));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
