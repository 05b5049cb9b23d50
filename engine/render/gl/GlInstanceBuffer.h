#pragma once

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/RenderFrame.h"

namespace eng {

// The per-instance data of one frame's meshes (each item's model matrix
// and normal matrix) in one GPU buffer, uploaded once a frame: the opaque
// items, then the see-through ones, then the shadow casters. A batch is
// drawn by pointing the instance attributes of the bound mesh at its
// first item.
class GlInstanceBuffer {
public:
    // Attribute locations: the model matrix takes four, the normal matrix
    // three, after the mesh's own position, normal and texture coordinate.
    static constexpr GLuint kModelLocation = 3;
    static constexpr GLuint kNormalLocation = 7;

    GlInstanceBuffer();
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    // Turns the instance attributes on for the bound vertex array.
    static void EnableAttributes();

    void Upload(const RenderFrame& frame);
    // Where each list's first item lies in the buffer.
    std::size_t opaqueBase() const { return 0; }
    std::size_t transparentBase() const { return transparentBase_; }
    std::size_t shadowBase() const { return shadowBase_; }
    // Points the bound vertex array's instance attributes at `instance`.
    void PointAt(std::size_t instance) const;

private:
    void Append(const std::vector<RenderFrame::Item>& items);

    GLuint buffer_ = 0;
    std::vector<float> staging_;
    std::size_t transparentBase_ = 0;
    std::size_t shadowBase_ = 0;
};

}  // namespace eng
