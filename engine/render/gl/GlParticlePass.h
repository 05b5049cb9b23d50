#pragma once

#include <vector>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace eng {

// Draws the frame's particles as camera-facing soft discs (or streaks
// along their velocity), one instanced draw per system, over the opaque
// scene without writing depth.
class GlParticlePass {
public:
    GlParticlePass();
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    void Draw(const RenderFrame& frame, const Matrix4x4& viewProjection);

private:
    void Upload(const RenderFrame& frame);
    void PointInstancesAt(std::size_t first);

    GlProgram program_;
    GLuint vao_ = 0;
    GLuint corners_ = 0;
    GLuint instances_ = 0;
    std::vector<float> staging_;
};

}  // namespace eng
