#pragma once

#include <memory>
#include <vector>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/RenderFrame.h"

namespace eng {

// The glow chain: a prefilter keeps what is brighter than the threshold
// (with a soft knee) at half size, a chain of halvings spreads it, and a
// chain of tent-filtered doublings adds every level back up. Radius sets
// the number of levels, so the glow reaches further as it grows.
class GlBloom {
public:
    GlBloom();

    // The glow of `source` (a linear HDR texture of width x height) at
    // 1/`divisor` of its size (2 or more); expects a bound vertex array for
    // full-screen triangles. Starting smaller, the chain takes fewer
    // halvings, so the glow reaches as far on screen.
    GLuint Apply(GLuint source, int width, int height, const RenderFrame::BloomSettings& settings, int divisor = 2);
    // How many levels the last glow added up; the composite divides by it
    // so that a wider radius spreads the glow rather than brightening it.
    int levels() const { return levels_; }
    // Blackens every level, so that no glow of an earlier scene is left.
    void Clear();

private:
    GlRenderTarget& Level(std::vector<std::unique_ptr<GlRenderTarget>>& chain, std::size_t i, int w, int h);

    GlProgram prefilter_;
    GlProgram downsample_;
    GlProgram upsample_;
    std::vector<std::unique_ptr<GlRenderTarget>> down_;
    std::vector<std::unique_ptr<GlRenderTarget>> up_;
    int levels_ = 1;
};

}  // namespace eng
