#pragma once

#include "engine/render/RenderBackend.h"

namespace eng {

// Draws nothing and owns no GPU state; headless runs use it.
class NullRenderBackend : public RenderBackend {
public:
    bool drawsFrames() const override { return false; }
    void Draw(const RenderFrame&) override {}
    bool Capture(RgbaImage&) override { return false; }
};

}  // namespace eng
