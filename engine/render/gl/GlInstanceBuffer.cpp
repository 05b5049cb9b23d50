/*
 * Packs the model and normal matrices of a frame's items into one vertex buffer for instanced
 * drawing. Upload lays the opaque, transparent and shadow lists end to end and records where the
 * later two begin. PointAt then aims the vertex attributes at one instance in that buffer, so it
 * has to follow the Upload of the same frame.
 */
#include "engine/render/gl/GlInstanceBuffer.h"

#include <cmath>

namespace eng {
namespace {

constexpr std::size_t kFloatsPerInstance = 16 + 9;

// The inverse transpose of the model's 3x3 part, which keeps normals
// square to surfaces that are scaled unevenly: the cofactors over the
// determinant.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // The matrix is stored column first, so the indices swap to read as row, column.
    auto a = [&](int r, int c) { return model.m[c][r]; };
    const float cof[3][3] = {{a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2),
                              a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)},
                             {a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0),
                              a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)},
                             {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2),
                              a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)}};
    const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    // A model flattened to no volume has no inverse; it gets an all-zero matrix instead of a
    // division by zero. A uniform scale of 2 gives cofactors of 4 over a determinant of 8, so 0.5.
    const float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // Column-major: column c holds row c of the cofactors.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * inv;
}

}  // namespace

GlInstanceBuffer::GlInstanceBuffer() { glGenBuffers(1, &buffer_); }

GlInstanceBuffer::~GlInstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void GlInstanceBuffer::EnableAttributes() {
    // Four model columns and three normal columns, which relies on the normal locations following
    // the model's. Divisor 1 advances them per instance, not per vertex; both settings belong to
    // the bound vertex array.
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(kModelLocation + i);
        glVertexAttribDivisor(kModelLocation + i, 1);
    }
}

// Batches index their own sorted list, so sorting must come first. With 3 opaque and 2 transparent
// items, the bases are 3 and 5.
void GlInstanceBuffer::Upload(const RenderFrame& frame) {
    staging_.clear();
    staging_.reserve((frame.opaque.size() + frame.transparent.size() + frame.shadowCasters.size()) *
                     kFloatsPerInstance);
    Append(frame.opaque);
    transparentBase_ = frame.opaque.size();
    Append(frame.transparent);
    shadowBase_ = transparentBase_ + frame.transparent.size();
    Append(frame.shadowCasters);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STREAM_DRAW);
}

void GlInstanceBuffer::Append(const std::vector<RenderFrame::Item>& items) {
    for (const RenderFrame::Item& item : items) {
        staging_.insert(staging_.end(), item.model.data(), item.model.data() + 16);
        float normal[9];
        NormalMatrix(item.model, normal);
        staging_.insert(staging_.end(), normal, normal + 9);
    }
}

// OpenGL 3.3 has no base instance, so each batch re-points the instance
// attributes at its first item.
void GlInstanceBuffer::PointAt(std::size_t instance) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(kFloatsPerInstance * sizeof(float));
    // Instance 2 starts at byte 2 * 25 * 4 = 200, and its normal columns 64 bytes later, at 264.
    const std::size_t base = instance * kFloatsPerInstance * sizeof(float);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kNormalLocation + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + (16 + column * 3) * sizeof(float)));
}

}  // namespace eng
